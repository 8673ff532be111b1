/*
 * Describes the video module to the reflection system: a name, and a callback that registers the
 * player and its display. VideoModule itself registers nothing; that happens when the callback
 * runs. A property given a getter alone has no setter here, so the playing state and the times are
 * read as properties and changed through the player's methods.
 */
#include "engine/video/Module.h"

#include "engine/reflect/Class.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoDisplay.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

reflect::Module VideoModule() {
    return {.name = "video", .describe = [] {
                reflect::Class<VideoPlayer, reflect::Use::Both>("VideoPlayer")
                    .Base<Behaviour>()
                    .Property("looping", &VideoPlayer::looping, &VideoPlayer::SetLooping)
                    .Property("rate", &VideoPlayer::rate, &VideoPlayer::SetRate)
                    .Property("volume", &VideoPlayer::volume, &VideoPlayer::SetVolume)
                    .Property("isPlaying", &VideoPlayer::isPlaying)
                    .Property("currentTimeMs", &VideoPlayer::currentTimeMs)
                    .Property("durationMs", &VideoPlayer::durationMs)
                    .Method("Play", &VideoPlayer::Play)
                    .Method("Pause", &VideoPlayer::Pause)
                    .Method("Stop", &VideoPlayer::Stop)
                    .Method("Close", &VideoPlayer::Close)
                    .Method("Seek", &VideoPlayer::Seek);
                // Registered for a narrower use than the player, with one property on top of its
                // RawImage base.
                reflect::Class<VideoDisplay, reflect::Use::Saved>("VideoDisplay")
                    .Base<RawImage>()
                    .Property("takesTouches", &VideoDisplay::takesTouches,
                              &VideoDisplay::SetTakesTouches);
            }};
}

}  // namespace engine
