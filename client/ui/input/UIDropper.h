#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

class UIDragger;

// A place a UIDragger can be dropped on.
class UIDropper : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIDropper"; }

    int controlID = 0;

    // Reports UIDROP to the dragger's module: this control id, the dragger's as value.
    void OnDrop(UIDragger& dragger);
};

}  // namespace client
