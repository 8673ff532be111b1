#pragma once

#include <string>

#include "client/base/CompositeFormat.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ContentSizeFitter;
class RectNode;
}  // namespace engine

namespace client {

class UIText;

// A marquee: a text wider than its mask waits, scrolls to its end at speed
// units a second with an in-out cubic ease, waits, and loops without end.
class UIScrollText : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIScrollText"; }

    engine::Ref<engine::RectNode> mask;
    engine::Ref<UIText> text;
    float speed = 10;
    float delay = 0.5f;
    engine::LoopType loopType = engine::LoopType::Restart;

    void SetText(const std::string& textID, const FormatArgs& args = {});
    void SetTextStr(const std::string& str);
    bool scrolling() const { return tweenSeq.IsActive(); }
    float overflow() const { return _overflow; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Refresh();
    // The text rectangle's layout as designed, taken once a text is known.
    void RememberDesign();
    void Stop();

    engine::SequenceHandle tweenSeq;
    std::string lastText;
    bool _hasLast = false;
    bool _designRemembered = false;
    float _overflow = 0;
    engine::Vector2 _anchoredPosition, _pivot, _anchorMin, _anchorMax;
};

}  // namespace client
