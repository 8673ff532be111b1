/*
 * Filters typed characters and sends the field's events to uiMod with controlID and the current
 * text. Submit is always wired; the change and end-of-edit subscriptions exist only if
 * enableValueChangeEvent was set before OnStart.
 */
#include "client/ui/widgets/UIInputField.h"

#include "client/base/StringUtil.h"
#include "client/base/Utils.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"

namespace client {

void UIInputField::OnStart() {
    engine::InputField::OnStart();
    if (enableValueChangeEvent) {
        _changeSubscription = onValueChanged().Subscribe(
            [this](const std::string&) { Report(UIEVENT::UIINPUT_VALUECHANGED); });
        _endEditSubscription = onEndEdit().Subscribe(
            [this](const std::string&) { Report(UIEVENT::UIINPUT_ONENDEDIT); });
    }
    SetOnValidateInput(&UIInputField::CheckEmoji);
}

void UIInputField::OnDestroy() {
    _changeSubscription.Cancel();
    _endEditSubscription.Cancel();
    engine::InputField::OnDestroy();
}

char32_t UIInputField::CheckEmoji(const std::string&, int, char32_t c) {
    std::u16string units;
    // Code points above 0xFFFF need two UTF-16 units: 0x1F600 leaves v = 0xF600, giving 0xD83D and
    // 0xDE00.
    if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        units = {char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
    } else {
        units = {char16_t(c)};
    }
    return Utils::IsEmojiString(StringUtil::FromUtf16(units)) ? 0 : c;
}

void UIInputField::OnSubmit(engine::BaseEventData& data) {
    // The base class handles the submit first, so the report carries the text as it stands
    // afterwards.
    engine::InputField::OnSubmit(data);
    Report(UIEVENT::UIINPUT_SUBMIT);
}

void UIInputField::OnPointerDown(engine::PointerEventData& data) {
    engine::InputField::OnPointerDown(data);
    // The click that follows focuses the field again.
    DeactivateInputField();
}

void UIInputField::Report(int eventID) {
    // Without a module the event is dropped.
    if (uiMod) uiMod->OnEvent(eventID, controlID, text());
}

}  // namespace client
