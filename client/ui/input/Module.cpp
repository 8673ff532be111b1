#include "client/ui/input/Module.h"

#include "client/ui/UIMod.h"
#include "client/ui/input/IMUInterface.h"
#include "client/ui/input/InputHandler.h"
#include "client/ui/input/UIGesture.h"
#include "engine/core/Node.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Scope;
using engine::reflect::Use;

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
    Class<DragGetstrue>("DragGetstrue")
        .Constructor<>()
        .Field("Pos", &DragGetstrue::Pos)
        .Field("StartPos", &DragGetstrue::StartPos)
        .Field("MoveDelta", &DragGetstrue::MoveDelta);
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
    Class<InputHandler, Use::Both>("InputHandler")
        .Base<engine::Behaviour>()
        .Field("luaName", &InputHandler::luaName);
}

void DescribeParallax() {
    Class<SetUp>("SetUp")
        .Constructor<>()
        .Field("change", &SetUp::change)
        .Field("recover", &SetUp::recover)
        .Field("maxValue", &SetUp::maxValue)
        .Field("ratio", &SetUp::ratio)
        .Field("recoverLerp", &SetUp::recoverLerp);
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

}  // namespace

engine::reflect::Module UiInputModule() {
    return {.name = "client/ui/input", .describe = [] {
                DescribeGestures();
                DescribeParallax();
            }};
}

}  // namespace client
