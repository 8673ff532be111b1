#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// Shows a short effect wherever the screen is touched. Still empty.
class ClickEffect : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "ClickEffect"; }

  protected:
    void OnCreate() override;
};

}  // namespace client
