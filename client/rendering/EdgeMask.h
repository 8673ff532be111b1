#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// The letterbox edge mask on the UI. It masks nothing yet; the UI manager
// only keeps a reference to it.
class EdgeMask : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "EdgeMask"; }
};

}  // namespace client
