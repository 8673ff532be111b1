#include "client/behaviours/Module.h"

#include "client/behaviours/Elastic.h"
#include "client/behaviours/Shake.h"
#include "engine/core/Node.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

void DescribeShake() {
    Class<Shake, Use::Both>("Shake")
        .Base<engine::Behaviour>()
        .Field("target", &Shake::target)
        .Field("playOnEnable", &Shake::playOnEnable)
        .Field("shakeDelay", &Shake::shakeDelay)
        .Field("shakeStrength", &Shake::shakeStrength)
        .Field("shakeRate", &Shake::shakeRate)
        .Field("shakeTime", &Shake::shakeTime)
        .Method("Play", static_cast<void (Shake::*)()>(&Shake::Play))
        .Method("Play", static_cast<void (Shake::*)(float, float, float)>(&Shake::Play))
        .Method("Stop", &Shake::Stop);
}

void DescribeElastic() {
    Class<Elastic, Use::Both>("Elastic")
        .Base<engine::Behaviour>()
        .Field("target", &Elastic::target)
        .Field("playOnEnable", &Elastic::playOnEnable)
        .Field("direction", &Elastic::direction)
        .Field("disturbance", &Elastic::disturbance)
        .Field("delay", &Elastic::delay)
        .Field("duration", &Elastic::duration)
        .Field("decayStartTime", &Elastic::decayStartTime)
        .Field("times", &Elastic::times)
        .Field("range", &Elastic::range)
        .Field("rangeRandom", &Elastic::rangeRandom)
        .Method("Play", static_cast<void (Elastic::*)()>(&Elastic::Play))
        .Method("Play", static_cast<void (Elastic::*)(const engine::Vector3&)>(&Elastic::Play))
        .Method("Stop", &Elastic::Stop)
        .Method("GetDisturedDir", &Elastic::GetDisturedDir);
}

}  // namespace

engine::reflect::Module BehavioursModule() {
    return {.name = "client/behaviours", .describe = [] {
                DescribeShake();
                DescribeElastic();
            }};
}

}  // namespace client
