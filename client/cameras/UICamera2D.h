#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// Marks a UI camera for the 2D camera controller; carries nothing of its own
// yet, so templates that name it load.
class UICamera2D : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UICamera2D"; }
};

}  // namespace client
