#include "client/ui/widgets/Module.h"

#include "client/ui/UIMod.h"
#include "client/ui/widgets/ClickEffect.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIDropdown.h"
#include "client/ui/widgets/UIInputField.h"
#include "client/ui/widgets/UIScrollSlider.h"
#include "client/ui/widgets/UIScrollbar.h"
#include "client/ui/widgets/UISlider.h"
#include "client/ui/widgets/UIToggle.h"
#include "engine/reflect/Class.h"
#include "engine/ui/controls/ScrollRect.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

// The controls beside the button, and the touch effect.
void DescribeControlWidgets() {
    engine::reflect::Enum<ScrollRectDirection>("ScrollRectDirection",
                                               {{"vertical", ScrollRectDirection::vertical},
                                                {"horizontal", ScrollRectDirection::horizontal}},
                                               Use::Saved);
    Class<UIToggle, Use::Saved>("UIToggle")
        .Base<engine::Toggle>()
        .Field("uiMod", &UIToggle::uiMod)
        .Field("controlID", &UIToggle::controlID)
        .Field("soundSn", &UIToggle::soundSn);
    Class<UISlider, Use::Saved>("UISlider")
        .Base<engine::Slider>()
        .Field("uiMod", &UISlider::uiMod)
        .Field("controlID", &UISlider::controlID)
        .Field("soundSn", &UISlider::soundSn);
    Class<UIScrollSlider, Use::Saved>("UIScrollSlider")
        .Base<UISlider>()
        .Field("scrollRect", &UIScrollSlider::scrollRect)
        .Field("scrollRectDirection", &UIScrollSlider::scrollRectDirection);
    Class<UIScrollbar, Use::Saved>("UIScrollbar")
        .Base<engine::Scrollbar>()
        .Field("uiMod", &UIScrollbar::uiMod)
        .Field("controlID", &UIScrollbar::controlID)
        .Field("soundSn", &UIScrollbar::soundSn);
    Class<UIDropdown, Use::Saved>("UIDropdown")
        .Base<engine::Dropdown>()
        .Field("uiMod", &UIDropdown::uiMod)
        .Field("controlID", &UIDropdown::controlID);
    Class<UIInputField, Use::Saved>("UIInputField")
        .Base<engine::InputField>()
        .Field("uiMod", &UIInputField::uiMod)
        .Field("controlID", &UIInputField::controlID)
        .Field("enableValueChangeEvent", &UIInputField::enableValueChangeEvent);
    Class<ClickEffect, Use::Both>("ClickEffect")
        .Base<engine::Behaviour>()
        .StaticProperty(
            "isShow", [] { return ClickEffect::isShow; },
            [](bool show) { ClickEffect::isShow = show; })
        .StaticProperty(
            "life", [] { return ClickEffect::life; }, [](float life) { ClickEffect::life = life; });
}

}  // namespace

engine::reflect::Module WidgetsModule() {
    return {.name = "client/ui/widgets", .describe = [] {
                engine::reflect::Class<UIButton, engine::reflect::Use::Saved>("UIButton")
                    .Base<engine::Button>()
                    .Field("uiMod", &UIButton::uiMod)
                    .Field("controlID", &UIButton::controlID)
                    .Field("soundSn", &UIButton::soundSn)
                    .Field("clickInterval", &UIButton::clickInterval);
                DescribeControlWidgets();
            }};
}

}  // namespace client
