/*
 * Describes the event system, the controls and the scrolling types to the type registry, giving
 * each type a name and, where it has them, a base and properties made of a name, a getter and a
 * setter. RegisterControlTypes is the one entry point and runs the enums first, then the event
 * system, the selectable controls and the scrolling types. Getters that return pointers are
 * wrapped by AsRef so that the property reads as a Ref. Properties such as isOn, value and text
 * use the setters without notification, so applying them does not raise their change events.
 */
#include "engine/ui/controls/ControlTypes.h"

#include "engine/serialize/TypeRegistry.h"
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
#include "engine/ui/events/EventSystem.h"

namespace engine {

namespace {

// Getters hand out raw pointers; documents store references.
template <class T, class R>
auto AsRef(R* (T::*get)() const) {
    // R comes from the getter's return type: Dropdown::captionText returns Text*, so its property
    // reads as Ref<Text>, the type SetCaptionText takes. Only const getters without arguments fit.
    return [get](const T& t) { return Ref<R>((t.*get)()); };
}

// The strings are kept apart from the enumerators, so renaming an enumerator in code leaves the
// registered name as it was.
void RegisterEnums() {
    TypeRegistry::RegisterEnum<SlideDirection>({{"LeftToRight", SlideDirection::LeftToRight},
                                                {"RightToLeft", SlideDirection::RightToLeft},
                                                {"BottomToTop", SlideDirection::BottomToTop},
                                                {"TopToBottom", SlideDirection::TopToBottom}});
    using M = ScrollRect::MovementType;
    TypeRegistry::RegisterEnum<M>(
        {{"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}});
}

void RegisterSelectables() {
    // Selectable comes before the types that name it as Base; interactable and targetGraphic are
    // stated once here and not again for them.
    TypeRegistry::Register<Selectable>("Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("targetGraphic", AsRef(&Selectable::targetGraphic),
                  &Selectable::SetTargetGraphic);
    TypeRegistry::Register<Button>("Button").Base<Selectable>();
    TypeRegistry::Register<ToggleGroup>("ToggleGroup")
        .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    TypeRegistry::Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Property("graphic", AsRef(&Toggle::graphic), &Toggle::SetGraphic)
        .Property("group", AsRef(&Toggle::group), &Toggle::SetGroup)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    TypeRegistry::Register<Slider>("Slider")
        .Base<Selectable>()
        .Property("fillRect", AsRef(&Slider::fillRect), &Slider::SetFillRect)
        .Property("handleRect", AsRef(&Slider::handleRect), &Slider::SetHandleRect)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    TypeRegistry::Register<Scrollbar>("Scrollbar")
        .Base<Selectable>()
        .Property("handleRect", AsRef(&Scrollbar::handleRect), &Scrollbar::SetHandleRect)
        .Property("direction", &Scrollbar::direction, &Scrollbar::SetDirection)
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    // Keep value after options: Dropdown clamps it to the options present, so a value of 2 applied
    // to an empty list would become 0. The options property carries texts alone, and applying it
    // builds options with a null image.
    TypeRegistry::Register<Dropdown>("Dropdown")
        .Base<Selectable>()
        .Property("template", AsRef(&Dropdown::listTemplate), &Dropdown::SetListTemplate)
        .Property("captionText", AsRef(&Dropdown::captionText), &Dropdown::SetCaptionText)
        .Property("options", &Dropdown::optionTexts, &Dropdown::SetOptionTexts)
        .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);
    // With characterLimit applied before text, a long text is cut without notification; the other
    // way round, SetCharacterLimit would cut it and raise onValueChanged.
    TypeRegistry::Register<InputField>("InputField")
        .Base<Selectable>()
        .Property("textComponent", AsRef(&InputField::textComponent), &InputField::SetTextComponent)
        .Property("placeholder", AsRef(&InputField::placeholder), &InputField::SetPlaceholder)
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
}

void RegisterScrolling() {
    TypeRegistry::Register<ScrollRect>("ScrollRect")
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
                  &ScrollRect::SetScrollSensitivity);
    // No properties: index, template name and list are run-time state that LoopListView writes.
    TypeRegistry::Register<ListViewItem>("ListViewItem");
    // Item count and provider come from InitListView in code. Reading scrollRect can return the
    // ScrollRect on the same object though none was assigned, because the getter falls back to it.
    TypeRegistry::Register<LoopListView>("LoopListView")
        .Property("scrollRect", AsRef(&LoopListView::scrollRect), &LoopListView::SetScrollRect)
        .Property("itemTemplates", &LoopListView::itemTemplates, &LoopListView::SetItemTemplates)
        .Property("itemSpacing", &LoopListView::itemSpacing, &LoopListView::SetItemSpacing);
}

}  // namespace

void RegisterControlTypes() {
    RegisterEnums();
    TypeRegistry::Register<EventSystem>("EventSystem")
        .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                  &EventSystem::SetPixelDragThreshold);
    RegisterSelectables();
    RegisterScrolling();
}

}  // namespace engine
