#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {
class RectNode;
}

namespace client {

enum class AdjustMode { OneSide = 0, BothSide = 1 };

// Keeps a panel out of the display cut-out: insets its rectangle by the
// safe area on the side the device's cut-out is on (or on both sides), and
// follows the device when it turns.
class UIEdgeAdaptation : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIEdgeAdaptation"; }

    // The landscape side the device is held at (1 left, 2 right); start-up
    // installs its orientation monitor here. Without one: 1.
    using OrientationSource = int (*)();
    static inline OrientationSource orientationSource = nullptr;

    static inline engine::Ref<engine::Camera> _camera;
    static inline float _scaleFactor = 1;

    engine::Vector4 _transOffset;  // designed offsetMin (x, y) and offsetMax (z, w)
    engine::Vector4 _transPos;     // designed anchored position (x, y) and size (z, w)
    int _currOrientation = -1;
    AdjustMode adjustMode = AdjustMode::OneSide;
    float _offset = 0;

    // Re-applies when forced or when the orientation changed since the last time.
    void Adjust(bool force);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    // The UI root's local point of the left inset; false without a camera or root.
    bool InsetPoint(engine::Vector2& point) const;
    engine::RectNode* rect() const;
};

}  // namespace client
