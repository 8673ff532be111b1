/*
 * Describes the input components of this folder to the reflection system, so that documents and
 * scripts can name them and reach their fields. Classes marked Use::Both serve both sides, and
 * single fields marked Use::Scripted are left to scripts. Plain records are described beside the
 * component that nests them. The work is split into three functions, which UiInputModule runs in
 * order.
 */
#include "client/ui/input/Module.h"

#include "client/ui/UIMod.h"
#include "client/ui/input/IMUInterface.h"
#include "client/ui/input/InputHandler.h"
#include "client/ui/input/UIDragSensor.h"
#include "client/ui/input/UIDragger.h"
#include "client/ui/input/UIDropper.h"
#include "client/ui/input/UIGesture.h"
#include "client/ui/input/UIPressCounter.h"
#include "engine/core/Node.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Scope;
using engine::reflect::Use;

// Shared by the two drag sensors, which have the same fields. The members may be declared in their
// common base, and then &S::uiMod has the type of a pointer to a member of that base, so Field has
// to accept such pointers.
template <class S>
void DescribeSensor(const char* name) {
    // Class<S, ...> depends on the template parameter, so calls with explicit template arguments
    // need the word "template"; without it the compiler reads "<" as less-than. The plain Field
    // calls deduce their arguments and do without it.
    Class<S, Use::Both>(name)
        .template Base<engine::Behaviour>()
        .Field("uiMod", &S::uiMod)
        .Field("controlID", &S::controlID)
        .Field("enableOnDragEvent", &S::enableOnDragEvent)
        .Field("dragThreshold", &S::dragThreshold)
        .Field("vicDragger", &S::vicDragger)
        .Field("horDragger", &S::horDragger)
        .template Field<Use::Scripted>("isDragValid", &S::isDragValid);
}

// Covers the gesture component with its two records, and the click handler.
void DescribeGestures() {
    Class<PinchGesture>("PinchGesture")
        .Constructor<>()
        .Field("PreGap", &PinchGesture::PreGap)
        .Field("Gap", &PinchGesture::Gap)
        .Field("delta", &PinchGesture::delta)
        .Field("PosA", &PinchGesture::PosA)
        .Field("PosB", &PinchGesture::PosB)
        .Field("StartPos", &PinchGesture::StartPos)
        .Field("Pos", &PinchGesture::Pos);
    // The spelling of this name is what scripts see, and it is repeated in the Nested call below;
    // change all places together or not at all.
    Class<DragGetstrue>("DragGetstrue")
        .Constructor<>()
        .Field("Pos", &DragGetstrue::Pos)
        .Field("StartPos", &DragGetstrue::StartPos)
        .Field("MoveDelta", &DragGetstrue::MoveDelta);
    // The settings are open to documents as well, while state and dragJudge are for scripts alone.
    // currState is listed inside the class and, through Scope::AlsoGlobal, under its own global
    // name too.
    Class<UIGesture, Use::Both>("UIGesture")
        .Base<engine::Behaviour>()
        .Field("uiMod", &UIGesture::uiMod)
        .Field("controlID", &UIGesture::controlID)
        .Field("maxDot", &UIGesture::maxDot)
        .Field("minDistance", &UIGesture::minDistance)
        .Field("moveTolerance", &UIGesture::moveTolerance)
        .Field<Use::Scripted>("state", &UIGesture::state)
        .Field<Use::Scripted>("dragJudge", &UIGesture::dragJudge)
        .Enum<currState>("currState",
                         {{"NONE", currState::NONE},
                          {"PINCHING", currState::PINCHING},
                          {"DRAGING", currState::DRAGING}},
                         Scope::AlsoGlobal)
        .Nested<PinchGesture>("PinchGesture")
        .Nested<DragGetstrue>("DragGetstrue");
    // luaName is the only setting; the looked-up function is private and stays out of reach.
    Class<InputHandler, Use::Both>("InputHandler")
        .Base<engine::Behaviour>()
        .Field("luaName", &InputHandler::luaName);
}

// SetUp serves both rotation and position, so a field added to it shows up in both records of the
// component.
void DescribeParallax() {
    Class<SetUp>("SetUp")
        .Constructor<>()
        .Field("change", &SetUp::change)
        .Field("recover", &SetUp::recover)
        .Field("maxValue", &SetUp::maxValue)
        .Field("ratio", &SetUp::ratio)
        .Field("recoverLerp", &SetUp::recoverLerp);
    // Holds one switch per axis. All three start as true, so a component that is merely enabled
    // follows the tilt on every axis.
    Class<SetVector>("SetVector")
        .Constructor<>()
        .Field("posx", &SetVector::posx)
        .Field("posy", &SetVector::posy)
        .Field("posz", &SetVector::posz);
    // The records have no document form: layouts set the targets and
    // switches, scripts the records.
    Class<IMUInterface, Use::Both>("IMUInterface")
        .Base<engine::Behaviour>()
        .Field("changeTarget", &IMUInterface::changeTarget)
        .Field("recoverTarget", &IMUInterface::recoverTarget)
        .Field("rotaionEnable", &IMUInterface::rotaionEnable)
        .Field("positionEnable", &IMUInterface::positionEnable)
        .Field<Use::Scripted>("setUpRotation", &IMUInterface::setUpRotation)
        .Field<Use::Scripted>("setUpPostion", &IMUInterface::setUpPostion)
        .Field<Use::Scripted>("setUpRotVector", &IMUInterface::setUpRotVector)
        .Field<Use::Scripted>("setUpPosVector", &IMUInterface::setUpPosVector)
        .Nested<SetUp>("SetUp")
        .Nested<SetVector>("SetVector");
}

// Covers dragging, dropping, the two drag sensors and the press counter.
void DescribeDragAndPress() {
    // Described on its own and not nested in UIDragger, whose navigation field uses it; Use::Both
    // is passed because documents set that field too.
    engine::reflect::Enum<Navigation>(
        "Navigation", {{"follow", Navigation::follow}, {"offset", Navigation::offset}}, Use::Both);
    Class<UIDragger, Use::Both>("UIDragger")
        .Base<engine::Behaviour>()
        .Field("uiMod", &UIDragger::uiMod)
        .Field("controlID", &UIDragger::controlID)
        .Field("navigation", &UIDragger::navigation)
        .Field("scale", &UIDragger::scale)
        .Field("moveLimit", &UIDragger::moveLimit)
        .Field("offset", &UIDragger::offset)
        .Field("dragObj", &UIDragger::dragObj)
        .Field("dragEventOn", &UIDragger::dragEventOn)
        .Field("checkDropper", &UIDragger::checkDropper)
        .Field("dropperTag", &UIDragger::dropperTag)
        .Field("canDrag", &UIDragger::canDrag)
        .Field("normalization", &UIDragger::normalization)
        .Field<Use::Scripted>("isDragValid", &UIDragger::isDragValid);
    // controlID is the one field described here; a dropper has no uiMod entry, unlike the dragger
    // and the sensors.
    Class<UIDropper, Use::Both>("UIDropper")
        .Base<engine::Behaviour>()
        .Field("controlID", &UIDropper::controlID);
    // Both sensors need their own call, since each is a separate type with its own name. A field
    // added to DescribeSensor must exist in both.
    DescribeSensor<UIDragSensor>("UIDragSensor");
    DescribeSensor<UIDragSensorByPos>("UIDragSensorByPos");
    // The speed curve keeps its default: documents have no form for curves.
    Class<UIPressCounter, Use::Both>("UIPressCounter")
        .Base<engine::Behaviour>()
        .Field("uiMod", &UIPressCounter::uiMod)
        .Field("controlID", &UIPressCounter::controlID)
        .Field("beginCountTime", &UIPressCounter::beginCountTime)
        .Field("maxCount", &UIPressCounter::maxCount)
        .Field<Use::Scripted>("counter", &UIPressCounter::counter)
        .Field<Use::Scripted>("process", &UIPressCounter::process)
        .Field<Use::Scripted>("mPressedTime", &UIPressCounter::mPressedTime)
        .Field<Use::Scripted>("mPressed", &UIPressCounter::mPressed);
}

}  // namespace

// Building the value describes nothing yet; the three functions run when describe is called. The
// initializers must keep the order in which Module declares its members.
engine::reflect::Module UiInputModule() {
    return {.name = "client/ui/input", .describe = [] {
                DescribeGestures();
                DescribeParallax();
                DescribeDragAndPress();
            }};
}

}  // namespace client
