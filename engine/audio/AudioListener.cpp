/*
 * Forwards the class-wide volume and pause to the mixer of the current Player. Without a Player
 * the getters answer full volume and not paused, and the setters do nothing, so a value set then
 * is not kept.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Player.h"

namespace engine {

namespace {
AudioMixer* Mixer() {
    Player* player = Player::Current();
    return player ? &player->System<AudioMixer>() : nullptr;
}
}  // namespace

float AudioListener::volume() {
    AudioMixer* mixer = Mixer();
    return mixer ? mixer->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioMixer* mixer = Mixer()) mixer->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    AudioMixer* mixer = Mixer();
    return mixer && mixer->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioMixer* mixer = Mixer()) mixer->SetPaused(paused);
}

}  // namespace engine
