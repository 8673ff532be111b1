#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// Keeps a nested canvas drawn just above (or below) the canvas it sits in.
class UICanvasAdapter : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UICanvasAdapter"; }

    int offset = 0;

    // The element's canvas takes the order of the nearest canvas above + offset.
    void ResetCanvasLayer();

  protected:
    void OnStart() override { ResetCanvasLayer(); }
};

// Places a sprite sorting group among the UI: the nearest canvas's order + offset.
class UISortingGroupAdapter : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UISortingGroupAdapter"; }

    int offset = 0;

  protected:
    void OnStart() override;
};

}  // namespace client
