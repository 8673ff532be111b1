#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Listeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Texture2D;
}

namespace client {

class UISystem;

// The blurred screen captures placed behind modules that ask for them. It
// captures nothing yet: every spawn counts as one that must wait for a capture.
class CameraVague : public engine::Behaviour {
  public:
    using CaptureCallback = std::function<void(engine::Texture2D*)>;

    std::string_view TypeName() const override { return "CameraVague"; }

    // Raised when a capture starts and when it is done.
    engine::Listeners<> onStartBlur;
    engine::Listeners<> onEndBlur;

    // False only when a finished capture was reused.
    bool Spawn(UISystem* uiSystem);
    void DeSpawn(UISystem* uiSystem);
    void Clear();
    // Captures the screen and hands the texture to callBack; for now it only
    // raises the start and end notifications around the frame's rendering.
    engine::Task CutAndSave(CaptureCallback callBack);
};

}  // namespace client
