/*
 * Plain integer constants that identify widget events, held by a class with no state or methods.
 * Each value is written out and differs from the rest, so a new constant can be inserted anywhere
 * without shifting its neighbours, as it could in an enum with implicit values. A code has to be
 * compared whole: the last digit carries no shared meaning, as a click is 10 for UIBUTTON, 22 for
 * UITOGGLE and 41 for CAMERA.
 */
#pragma once

namespace client {

// The event codes widgets report to their module, grouped by tens per kind
// of sender. Codes without a native sender exist for the scripts.
class UIEVENT {
  public:
    static constexpr int UIBUTTON_CLICK = 10;
    static constexpr int UIBUTTON_PRESS = 11;
    static constexpr int UITOGGLE_ONVALUECHANGE = 21;
    static constexpr int UITOGGLE_CLICK = 22;
    static constexpr int UITOGGLE_PRESS = 23;
    // The slider codes jump from 31 to 34; 32 and 33 have no name here.
    static constexpr int UISLIDER_DRAG = 31;
    static constexpr int UISLIDER_PRESS = 34;
    // Shares the thirties with the slider codes, so dividing a code by ten does not identify its
    // sender.
    static constexpr int UITIMER_TIMERUNOUT = 39;
    static constexpr int CAMERA_CLICK = 41;
    static constexpr int CAMERA_PRESS = 42;
    static constexpr int CAMERA_DRAGSTART = 43;
    static constexpr int CAMERA_MOVESTART = 44;
    static constexpr int CAMERA_MOVEEND = 45;
    // The fifties are shared too: 51, 52 and 56 are UISCROLLVIEW codes, with the WRAPCONTENT ones
    // and others between and after them.
    static constexpr int UISCROLLVIEW_DRAG = 51;
    static constexpr int UISCROLLVIEW_ONVALUECHANGE = 52;
    static constexpr int WRAPCONTENT_ONITEMUPDATE = 53;
    static constexpr int WRAPCONTENT_ONINITDONE = 54;
    static constexpr int UIEVENT_UIWRAPVARCONTENT_ADD = 55;
    static constexpr int UISCROLLVIEW_ALIGNTOFINISH = 56;
    static constexpr int ARCCONTENT_FOCUSON = 57;
    static constexpr int UIINPUT_SUBMIT = 61;
    static constexpr int UIINPUT_VALUECHANGED = 62;
    static constexpr int UIINPUT_ONENDEDIT = 63;
    static constexpr int UISCROLLBAR_ONVALUECHANGE = 71;
    static constexpr int UISCROLLBAR_PRESS = 72;
    static constexpr int UIDROP = 81;
    static constexpr int UIDRAG = 82;
    static constexpr int UIDRAG_ENTER = 83;
    static constexpr int UIDRAG_EXIT = 84;
    static constexpr int DRAGCOMP_CLICK = 91;
    static constexpr int DRAGCOMP_DRAG = 92;
    static constexpr int DRAGCOMP_PRESS = 93;
    static constexpr int DRAGCOMP_ENTER = 94;
    static constexpr int DRAGCOMP_EXIT = 95;
    static constexpr int UITYPEWRITER_FINNISH = 101;
    // This group starts at 110 itself, whereas most groups start at one past the ten.
    static constexpr int DRAGSENSOR_BEGIN = 110;
    static constexpr int DRAGSENSOR_ON = 111;
    static constexpr int DRAGSENSOR_END = 112;
    static constexpr int UILOOPLISTVIEW_ONITEMUPDATE = 121;
    static constexpr int UILOOPLISTVIEW_ONBOTTOMCHANGED = 122;
    static constexpr int UIPAGEVIEW_ONPAGEUPDATE = 131;
    // Two runs of three share this group: 141 to 143 for the pinch, 144 to 146 for the drag.
    static constexpr int UIGESTURE_PINCHSTART = 141;
    static constexpr int UIGESTURE_PINCH = 142;
    static constexpr int UIGESTURE_PINCHEND = 143;
    static constexpr int UIGESTURE_DRAGSTART = 144;
    static constexpr int UIGESTURE_DRAG = 145;
    static constexpr int UIGESTURE_ENDDRAG = 146;
    static constexpr int UICIRCLEVIEW_ITEM_UPDTATE = 151;
    static constexpr int UICIRCLEVIEW_SELECTED = 152;
    static constexpr int UIPRESSCOUNTER_PRESS = 161;
    static constexpr int UIPRESSCOUNTER_CLICK = 162;
    static constexpr int RAYCLICK_CLICK = 171;
    static constexpr int PARABOLICBULLET_ARRIVE = 181;
    static constexpr int SPHEREHIT_HIT = 191;
    static constexpr int COLLIDER_TRIGGER_ENTER = 201;
    static constexpr int COLLIDER_TRIGGER_EXIT = 202;
    static constexpr int UISCROLLVIEWSCALE_ONVALUECHANGE = 211;
    static constexpr int UIDROPDOWN_ONVALUECHANGED = 221;
};

}  // namespace client
