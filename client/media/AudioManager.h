#pragma once

#include <string_view>

#include "client/base/Manager.h"
#include "engine/core/Task.h"

namespace client {

// Music and sound effects, on a scene object of its own. Still empty.
class AudioManager : public Manager<AudioManager> {
  public:
    std::string_view TypeName() const override { return "AudioManager"; }

    // Creates, once, the scene object "AudioManager" with the manager.
    static void Init();
    // Ends at once while there is no sound table to read.
    engine::Task OnInit();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
