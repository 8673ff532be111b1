#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// Follows the device between the two landscape orientations; the screen
// edge adaptation reads currOri. Survives scene loads.
class ScreenMonitor : public engine::Behaviour {
  public:
    // 1 landscape left, 2 landscape right.
    static inline int currOri = 1;

    std::string_view TypeName() const override { return "ScreenMonitor"; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace client
