#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace client {

class UIText;

// Whole seconds left on the UIText of its object; calls back once at 0.
class UITimeCountDown : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UITimeCountDown"; }

    bool isUnTimeScale = false;

    void SetTimer(float duration, std::function<void()> onFinish);

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void Show();
    engine::Ref<UIText> _text;
    bool _start = false;
    float _duration = 0;
    std::function<void()> _onFinish;
};

}  // namespace client
