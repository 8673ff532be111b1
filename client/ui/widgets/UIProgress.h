#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
}

namespace client {

// A bar showing a value in 0..1 by scale, fill amount, width or height.
class UIProgress : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIProgress"; }

    enum class ProgressMode { Scale = 0, Fill = 1, ExpandHorizon = 2, Expandvertical = 3 };

    engine::Ref<engine::Image> progress;
    ProgressMode mode = ProgressMode::Fill;

    // Not a number counts as 0; clamped to 0..1.
    void SetValue(double value);

  private:
    std::optional<engine::Vector2> _OriginValue;
};

}  // namespace client
