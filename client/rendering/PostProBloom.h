#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// The bloom effect of the UI camera: on while enabled. It draws nothing yet;
// the UI manager switches it on and off.
class PostProBloom : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "PostProBloom"; }
};

}  // namespace client
