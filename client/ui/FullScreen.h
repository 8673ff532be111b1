#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectNode.h"

namespace client {

enum class AdaptationMethod { SizeDelta = 0, Scale = 1, InSizeDelta = 2 };

// Makes a background or frame cover (or fit inside) the UI canvas, and
// refits whenever the canvas size changes.
class FullScreen : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "FullScreen"; }

    AdaptationMethod _method = AdaptationMethod::SizeDelta;
    bool _keepAspect = true;
    int _showWidth = 1600;
    int _showHeight = 900;
    int _offsetWidth = 0;
    int _offsetHeight = 0;
    bool _manualSet = false;
    int _manualWidth = 1;
    int _manualHeight = 1;
    engine::Ref<engine::RectNode> _rootTrans;
    engine::Vector2 _currScreenSize;

    // A new designed size, fitted at once.
    void SetSize(int width, int height);

  protected:
    // Fitted as soon as it is shown, so no frame draws it at its designed size.
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void TakeRoot();
    void Refit();
    void Fit();

    bool warned_ = false;
};

// Scales a background designed for designWidth x designHeight so it still
// covers a screen of another aspect once the canvas has fitted the design.
class BgFull : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "BgFull"; }

    int designWidth = 1280;
    int designHeight = 720;

  protected:
    void OnStart() override;
};

}  // namespace client
