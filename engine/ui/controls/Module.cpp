/*
 * Describes the UI controls to the reflection system: for each class a name, its base where it has
 * one, and its properties as getter and setter pairs. Properties go through the same public
 * accessors that code uses, so clamping, snapping and notifying in a setter apply here too.
 * ControlsModule hands out a name and a pointer to Describe, which describes the enum first, then
 * the selectable controls, then the scrolling classes.
 */
#include "engine/ui/controls/Module.h"

#include "engine/reflect/Class.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ListViewItem.h"
#include "engine/ui/controls/LoopListView.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace engine {

namespace {

using reflect::Class;
using reflect::Use;

// Getters hand out raw pointers; documents store references.
template <class T, class R>
auto AsRef(R* (T::*get)() const) {
    // The lambda holds the member pointer by value, so it stays usable after AsRef has returned.
    // Both types are deduced from the getter: &Dropdown::listTemplate gives T = Dropdown and R =
    // SceneObject. Only const getters without arguments match.
    return [get](const T& t) { return Ref<R>((t.*get)()); };
}

void DescribeEnums() {
    // Described on its own rather than inside a class, because Slider and Scrollbar both have a
    // direction property of this type.
    reflect::Enum<SlideDirection>("SlideDirection",
                                  {{"LeftToRight", SlideDirection::LeftToRight},
                                   {"RightToLeft", SlideDirection::RightToLeft},
                                   {"BottomToTop", SlideDirection::BottomToTop},
                                   {"TopToBottom", SlideDirection::TopToBottom}},
                                  Use::Saved);
}

void DescribeSelectables() {
    // The pointer and selection flags are run-time state and are not described. The controls below
    // name this class as their base instead of repeating its two properties.
    Class<Selectable, Use::Both>("Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("targetGraphic", AsRef(&Selectable::targetGraphic),
                  &Selectable::SetTargetGraphic);
    Class<Button, Use::Saved>("Button").Base<Selectable>();
    Class<ToggleGroup, Use::Both>("ToggleGroup")
        .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    // Here isOn is set through SetIsOn, while the value properties of the slider, scrollbar and
    // dropdown use their setters without notification. The silent variant is a separate method.
    Class<Toggle, Use::Both>("Toggle")
        .Base<Selectable>()
        .Property("graphic", AsRef(&Toggle::graphic), &Toggle::SetGraphic)
        .Property("group", AsRef(&Toggle::group), &Toggle::SetGroup)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    Class<Slider, Use::Saved>("Slider")
        .Base<Selectable>()
        .Property("fillRect", AsRef(&Slider::fillRect), &Slider::SetFillRect)
        .Property("handleRect", AsRef(&Slider::handleRect), &Slider::SetHandleRect)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // SetNumberOfSteps snaps the current value and notifies if that changes it, whereas the value
    // setter is silent. With 3 steps applied first, a value of 0.3 becomes 0.5 without a
    // notification; with the value applied first, the same snap would raise onValueChanged.
    Class<Scrollbar, Use::Saved>("Scrollbar")
        .Base<Selectable>()
        .Property("handleRect", AsRef(&Scrollbar::handleRect), &Scrollbar::SetHandleRect)
        .Property("direction", &Scrollbar::direction, &Scrollbar::SetDirection)
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    // Options pass through as plain texts, so an option's image is not part of the property. The
    // value is clamped to the options present when it is set, so it needs the options in place
    // first.
    Class<Dropdown, Use::Saved>("Dropdown")
        .Base<Selectable>()
        .Property("template", AsRef(&Dropdown::listTemplate), &Dropdown::SetListTemplate)
        .Property("captionText", AsRef(&Dropdown::captionText), &Dropdown::SetCaptionText)
        .Property("options", &Dropdown::optionTexts, &Dropdown::SetOptionTexts)
        .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);
    // The text is cut to the character limit and set without raising onValueChanged. The validator
    // is a function and has no property here.
    Class<InputField, Use::Saved>("InputField")
        .Base<Selectable>()
        .Property("textComponent", AsRef(&InputField::textComponent), &InputField::SetTextComponent)
        .Property("placeholder", AsRef(&InputField::placeholder), &InputField::SetPlaceholder)
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
}

void DescribeScrolling() {
    // The normalized positions and the velocity carry their own Use::Scripted, unlike the settings
    // above them, since they follow from where the content is and how it moves.
    // SetNormalizedPosition is overloaded, so its bare address would be ambiguous; the lambda
    // picks the overload taking a Vector2.
    Class<ScrollRect, Use::Both>("ScrollRect")
        .Enum<ScrollRect::MovementType>("MovementType",
                                        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                         {"Elastic", ScrollRect::MovementType::Elastic},
                                         {"Clamped", ScrollRect::MovementType::Clamped}})
        .Property("content", AsRef(&ScrollRect::content), &ScrollRect::SetContent)
        .Property("viewport", AsRef(&ScrollRect::viewport), &ScrollRect::SetViewport)
        .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
        .Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Property("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
        .Property("decelerationRate", &ScrollRect::decelerationRate,
                  &ScrollRect::SetDecelerationRate)
        .Property("scrollSensitivity", &ScrollRect::scrollSensitivity,
                  &ScrollRect::SetScrollSensitivity)
        .Property<Use::Scripted>(
            "normalizedPosition", &ScrollRect::normalizedPosition,
            [](ScrollRect& s, const Vector2& n) { s.SetNormalizedPosition(n); })
        .Property<Use::Scripted>(
            "horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
            [](ScrollRect& s, float n) { s.SetHorizontalNormalizedPosition(n); })
        .Property<Use::Scripted>("verticalNormalizedPosition",
                                 &ScrollRect::verticalNormalizedPosition,
                                 [](ScrollRect& s, float n) { s.SetVerticalNormalizedPosition(n); })
        .Property<Use::Scripted>("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
        .Method("StopMovement", &ScrollRect::StopMovement);
    // Both properties have getters only: the fields are private and LoopListView, as a friend,
    // assigns them.
    Class<ListViewItem, Use::Both>("ListViewItem")
        .Property("itemIndex", &ListViewItem::itemIndex)
        .Property("templateName", &ListViewItem::templateName);
    // Only the setup is described; the entry count and the provider come from InitListView. The
    // scrollRect getter falls back to the scroll rectangle on the same object, so reading the
    // property can give a reference that was never set.
    Class<LoopListView, Use::Saved>("LoopListView")
        .Property("scrollRect", AsRef(&LoopListView::scrollRect), &LoopListView::SetScrollRect)
        .Property("itemTemplates", &LoopListView::itemTemplates, &LoopListView::SetItemTemplates)
        .Property("itemSpacing", &LoopListView::itemSpacing, &LoopListView::SetItemSpacing);
}

void Describe() {
    DescribeEnums();
    DescribeSelectables();
    DescribeScrolling();
}

}  // namespace

reflect::Module ControlsModule() {
    return {.name = "ui/controls", .describe = &Describe};
}

}  // namespace engine
