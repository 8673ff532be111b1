#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Where the mix is heard. The mix has no positions, so a scene needs no
// listener to be heard; the class-wide volume and pause act on the current
// Player's mixer (every source at once).
class AudioListener : public Behaviour {
  public:
    std::string_view TypeName() const override { return "AudioListener"; }

    static float volume();
    static void SetVolume(float volume);  // clamped to 0 .. 1, ramped like a source's
    static bool pause();
    static void SetPause(bool paused);  // paused sources keep their place; the mix is silent
};

}  // namespace engine
