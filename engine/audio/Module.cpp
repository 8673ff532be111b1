/*
 * Describes the audio classes to the reflection system under the module name "audio". The describe
 * callback binds each exposed name to a member function of AudioSource or AudioListener, so
 * changing a string here changes what scripts and documents must write.
 */
#include "engine/audio/Module.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Class.h"

namespace engine {

reflect::Module AudioModule() {
    return {.name = "audio", .describe = [] {
                // isPlaying is given a getter alone; playback changes through the methods.
                reflect::Class<AudioSource, reflect::Use::Both>("AudioSource")
                    .Base<Behaviour>()
                    .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
                    .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
                    .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
                    .Property("isPlaying", &AudioSource::isPlaying)
                    .Property("time", &AudioSource::time, &AudioSource::SetTime)
                    .Method("Play", &AudioSource::Play)
                    .Method("Stop", &AudioSource::Stop)
                    .Method("Pause", &AudioSource::Pause)
                    .Method("Resume", &AudioSource::Resume);
                // Volume and pause are static properties, belonging to the class and not to one
                // listener.
                reflect::Class<AudioListener, reflect::Use::Both>("AudioListener")
                    .Base<Behaviour>()
                    .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume)
                    .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause);
            }};
}

}  // namespace engine
