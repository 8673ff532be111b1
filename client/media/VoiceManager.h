#pragma once

#include <string_view>

#include "client/base/Manager.h"

namespace client {

// Voice lines, on a scene object of its own. Still empty.
class VoiceManager : public Manager<VoiceManager> {
  public:
    std::string_view TypeName() const override { return "VoiceManager"; }

    // Creates, once, the scene object "VoiceManager" with the manager.
    static void Init();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
