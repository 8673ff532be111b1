/*
 * Registers the behaviours and their tween types with the engine's reflection, pairing a string
 * name with each listed field, method or enum value. BehavioursModule hands back a name and a
 * describe callback; nothing is registered until that callback runs and calls the four Describe
 * functions in turn. The strings are independent of the C++ identifiers, so renaming a member
 * leaves its registered name as it was, while editing a string changes the name for whoever looks
 * it up.
 */
#include "client/behaviours/Module.h"

#include "client/behaviours/Elastic.h"
#include "client/behaviours/Shake.h"
#include "client/behaviours/Tween.h"
#include "client/behaviours/TweenMembers.h"
#include "client/behaviours/TweenUtils.h"
#include "engine/core/Node.h"
#include "engine/reflect/Class.h"
#include "engine/tween/TweenHandle.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

// The handle TweenUtils gives out; dead once its tween has ended.
void DescribeTweenHandle() {
    // Lambdas wrap the calls, so what is registered takes a const handle and drops whatever Kill,
    // Pause or Play may return.
    Class<engine::TweenHandle>("TweenHandle")
        .Method("Kill", [](const engine::TweenHandle& t) { t.Kill(); })
        .Method("Pause", [](const engine::TweenHandle& t) { t.Pause(); })
        .Method("Play", [](const engine::TweenHandle& t) { t.Play(); })
        .Method("IsActive", [](const engine::TweenHandle& t) { return t.IsActive(); })
        .Method("IsPlaying", [](const engine::TweenHandle& t) { return t.IsPlaying(); });
}

void DescribeTweens() {
    // Described ahead of Tween, whose loopType field has this enum type.
    engine::reflect::Enum<engine::LoopType>("LoopType",
                                            {{"Restart", engine::LoopType::Restart},
                                             {"Yoyo", engine::LoopType::Yoyo},
                                             {"Incremental", engine::LoopType::Incremental}},
                                            Use::Both);
    // Tween is abstract because Begin is pure virtual; the entry holds what its derived classes
    // share. ToInit is registered through the base pointer to member, yet the call stays virtual,
    // so a TweenPosition runs its own override. IsPlaying serves twice, as a method and as the
    // isPlaying property.
    Class<Tween, Use::Both>("Tween")
        .Base<engine::Behaviour>()
        .Field<Use::Scripted>("onComplete", &Tween::onComplete)
        .Field("ease", &Tween::ease)
        .Field("duration", &Tween::duration)
        .Field("loop", &Tween::loop)
        .Field("loopType", &Tween::loopType)
        .Field("delay", &Tween::delay)
        .Field("playOnEnable", &Tween::playOnEnable)
        .Method("Play", &Tween::Play)
        .Method("Stop", &Tween::Stop)
        .Method("Kill", &Tween::Kill)
        .Method("ToInit", &Tween::ToInit)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("PlayYoYo", &Tween::PlayYoYo)
        .Property("isPlaying", &Tween::IsPlaying);
    // Each member class names Tween as its base and adds its own end values, which have the type
    // of the value it moves: vectors for positions, floats for fill and slider.
    Class<TweenPosition, Use::Both>("TweenPosition")
        .Base<Tween>()
        .Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to);
    Class<TweenLocalPosition, Use::Both>("TweenLocalPosition")
        .Base<Tween>()
        .Field("from", &TweenLocalPosition::from)
        .Field("to", &TweenLocalPosition::to);
    Class<TweenFill, Use::Both>("TweenFill")
        .Base<Tween>()
        .Field("from", &TweenFill::from)
        .Field("to", &TweenFill::to);
    Class<TweenSlider, Use::Both>("TweenSlider")
        .Base<Tween>()
        .Field("from", &TweenSlider::from)
        .Field("to", &TweenSlider::to);
    Class<TweenScroll, Use::Both>("TweenScroll")
        .Base<Tween>()
        .Field("from", &TweenScroll::from)
        .Field("to", &TweenScroll::to)
        .Field("durationFactor", &TweenScroll::durationFactor);
    // Play is registered as PlayPath because TweenLocalPath::Play takes five arguments and would
    // otherwise share its name with Tween's Play(bool). The inherited Play stays usable and runs
    // with the path settings stored last, or with their defaults.
    Class<TweenLocalPath, Use::Both>("TweenLocalPath")
        .Base<Tween>()
        .Field("wps", &TweenLocalPath::wps)
        .Method("PlayPath", &TweenLocalPath::Play)
        .Method("AddPoint", &TweenLocalPath::AddPoint)
        .Method("Clear", &TweenLocalPath::Clear);
    // The strings match the C++ spelling, DOLocalRoataion included; a caller has to use that same
    // spelling.
    Class<TweenUtils>("TweenUtils")
        .Static("DOMove", &TweenUtils::DOMove)
        .Static("DOLocalMove", &TweenUtils::DOLocalMove)
        .Static("DOScale", &TweenUtils::DOScale)
        .Static("DOLocalRoataion", &TweenUtils::DOLocalRoataion)
        .Static("KillTween", &TweenUtils::KillTween);
}

void DescribeShake() {
    // Play is overloaded, so each static_cast picks one signature; a bare &Shake::Play would be
    // ambiguous and not compile.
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
    // The casts choose between Play from the current position and Play around a given origin.
    // GetDisturedDir draws a new random value on a call with a nonzero disturbance, so two calls
    // may differ.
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
                DescribeTweenHandle();
                DescribeTweens();
            }};
}

}  // namespace client
