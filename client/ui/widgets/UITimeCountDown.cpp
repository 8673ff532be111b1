#include "client/ui/widgets/UITimeCountDown.h"

#include <cmath>
#include <string>

#include "client/ui/widgets/UIText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace client {

void UITimeCountDown::SetTimer(float duration, std::function<void()> onFinish) {
    _duration = duration;
    _onFinish = std::move(onFinish);
    _start = true;
    Show();
}

void UITimeCountDown::Show() {
    if (!_text) _text = GetComponent<UIText>();
    if (_text) _text->SetBase(std::to_string(std::int64_t(std::floor(_duration))));
}

void UITimeCountDown::OnUpdate() {
    if (!_start) return;
    _duration -= isUnTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (_duration <= 0) {
        _duration = 0;
        if (_onFinish) {
            _start = false;
            // Moved out first: the callback may set a new timer.
            auto callback = std::move(_onFinish);
            _onFinish = nullptr;
            callback();
        }
    }
    Show();
}

void UITimeCountDown::OnDisable() {
    _start = false;
    _onFinish = nullptr;
}

}  // namespace client
