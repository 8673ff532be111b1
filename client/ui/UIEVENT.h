/*
 * Numbers the UI events and makes the numbers reachable by name. CLIENT_UIEVENT_CODES is a list
 * macro that applies its argument X to every name and code pair, and the class expands it twice:
 * into integer constants for native code, and into a table that can be walked at run time. Both
 * expansions read the same entries, so a new event takes one new line and the two cannot drift
 * apart. The list macro stays defined for includers, while the two helper macros are undefined
 * right after use.
 */
#pragma once

#include <string_view>
#include <utility>

namespace client {

// The event codes widgets report to their module, grouped by tens per kind
// of sender. Codes without a native sender exist for the scripts. One list
// gives the constants and the names scripts read them by.
#define CLIENT_UIEVENT_CODES(X)             \
    X(UIBUTTON_CLICK, 10)                   \
    X(UIBUTTON_PRESS, 11)                   \
    X(UITOGGLE_ONVALUECHANGE, 21)           \
    X(UITOGGLE_CLICK, 22)                   \
    X(UITOGGLE_PRESS, 23)                   \
    X(UISLIDER_DRAG, 31)                    \
    X(UISLIDER_PRESS, 34)                   \
    X(UITIMER_TIMERUNOUT, 39)               \
    X(CAMERA_CLICK, 41)                     \
    X(CAMERA_PRESS, 42)                     \
    X(CAMERA_DRAGSTART, 43)                 \
    X(CAMERA_MOVESTART, 44)                 \
    X(CAMERA_MOVEEND, 45)                   \
    X(UISCROLLVIEW_DRAG, 51)                \
    X(UISCROLLVIEW_ONVALUECHANGE, 52)       \
    X(WRAPCONTENT_ONITEMUPDATE, 53)         \
    X(WRAPCONTENT_ONINITDONE, 54)           \
    X(UIEVENT_UIWRAPVARCONTENT_ADD, 55)     \
    X(UISCROLLVIEW_ALIGNTOFINISH, 56)       \
    X(ARCCONTENT_FOCUSON, 57)               \
    X(UIINPUT_SUBMIT, 61)                   \
    X(UIINPUT_VALUECHANGED, 62)             \
    X(UIINPUT_ONENDEDIT, 63)                \
    X(UISCROLLBAR_ONVALUECHANGE, 71)        \
    X(UISCROLLBAR_PRESS, 72)                \
    X(UIDROP, 81)                           \
    X(UIDRAG, 82)                           \
    X(UIDRAG_ENTER, 83)                     \
    X(UIDRAG_EXIT, 84)                      \
    X(DRAGCOMP_CLICK, 91)                   \
    X(DRAGCOMP_DRAG, 92)                    \
    X(DRAGCOMP_PRESS, 93)                   \
    X(DRAGCOMP_ENTER, 94)                   \
    X(DRAGCOMP_EXIT, 95)                    \
    X(UITYPEWRITER_FINNISH, 101)            \
    X(DRAGSENSOR_BEGIN, 110)                \
    X(DRAGSENSOR_ON, 111)                   \
    X(DRAGSENSOR_END, 112)                  \
    X(UILOOPLISTVIEW_ONITEMUPDATE, 121)     \
    X(UILOOPLISTVIEW_ONBOTTOMCHANGED, 122)  \
    X(UIPAGEVIEW_ONPAGEUPDATE, 131)         \
    X(UIGESTURE_PINCHSTART, 141)            \
    X(UIGESTURE_PINCH, 142)                 \
    X(UIGESTURE_PINCHEND, 143)              \
    X(UIGESTURE_DRAGSTART, 144)             \
    X(UIGESTURE_DRAG, 145)                  \
    X(UIGESTURE_ENDDRAG, 146)               \
    X(UICIRCLEVIEW_ITEM_UPDTATE, 151)       \
    X(UICIRCLEVIEW_SELECTED, 152)           \
    X(UIPRESSCOUNTER_PRESS, 161)            \
    X(UIPRESSCOUNTER_CLICK, 162)            \
    X(RAYCLICK_CLICK, 171)                  \
    X(PARABOLICBULLET_ARRIVE, 181)          \
    X(SPHEREHIT_HIT, 191)                   \
    X(COLLIDER_TRIGGER_ENTER, 201)          \
    X(COLLIDER_TRIGGER_EXIT, 202)           \
    X(UISCROLLVIEWSCALE_ONVALUECHANGE, 211) \
    X(UIDROPDOWN_ONVALUECHANGED, 221)

// Holds static members only, so it serves as a scope: UIEVENT::UIBUTTON_CLICK is 10. The table's
// texts are made from the constants' own names, so renaming an entry also changes the name a
// lookup has to ask for. They view string literals and stay valid for the whole run.
class UIEVENT {
  public:
#define CLIENT_UIEVENT_CONSTANT(name, code) static constexpr int name = code;
    // X(UIBUTTON_CLICK, 10) becomes "static constexpr int UIBUTTON_CLICK = 10;". A name listed
    // twice fails to compile as a redeclared member, but a code listed twice compiles and gives
    // two events one number.
    CLIENT_UIEVENT_CODES(CLIENT_UIEVENT_CONSTANT)
#undef CLIENT_UIEVENT_CONSTANT

    // Every code by name, in the order listed.
#define CLIENT_UIEVENT_NAME(name, code) {#name, code},
    static constexpr std::pair<std::string_view, int> names[] = {
        CLIENT_UIEVENT_CODES(CLIENT_UIEVENT_NAME)};
#undef CLIENT_UIEVENT_NAME
};

}  // namespace client
