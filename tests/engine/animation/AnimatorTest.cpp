/*
 * Checks how an Animator moves a clip along with the player's frames and calls the event receiver
 * on the same object. A clip is parsed from JSON and handed to the animator, then frames are run
 * by count so that event times can be met exactly.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

class Receiver : public Behaviour, public AnimationEventReceiver {
  public:
    std::string_view TypeName() const override { return "Receiver"; }
    void OnAnimationEvent(std::string_view name) override { calls.emplace_back(name); }
    std::vector<std::string> calls;
};

std::unique_ptr<AnimationClip> Clip(const std::string& json) {
    std::string error;
    auto clip = AnimationClip::FromPayload(
        "clip", std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(AnimatorTest, PlaysTheClipOnceAndSendsEachEventWhenItsTimeComes) {
    Player player;  // 1/60 s a frame
    const auto clip = Clip(R"({"length": 1.0, "events": [
        {"time": 0, "functionName": "Begin"}, {"time": 0.5, "functionName": "Half"},
        {"time": 1.0, "functionName": "End"}, {"time": 2.0, "functionName": "Never"}]})");
    SceneObject* object = SceneObject::Create("splash");
    auto* animator = object->AddComponent<Animator>();
    // The test keeps ownership of the clip, so it must live as long as frames are run.
    animator->clip = clip.get();
    auto* receiver = object->AddComponent<Receiver>();

    // The first frame shows time 0, so 31 frames advance the clip by 30/60 = 0.5 s and just reach
    // the second event.
    player.RunFrames(31);  // 0.5 s of clip
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Begin", "Half"}));
    EXPECT_TRUE(animator->isPlaying());
    player.RunFrames(30);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Begin", "Half", "End"}));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(animator->time(), 1.0f);
    // Another 1.5 s would pass the 2.0 s event if time ran on, but a finished clip stays at its
    // length of 1.0.
    player.RunFrames(90);
    EXPECT_EQ(receiver->calls.size(), 3u);

    animator->Play();  // again from the start
    player.RunFrames(2);
    EXPECT_EQ(receiver->calls.back(), "Begin");
}

TEST(AnimatorTest, WithoutAClipNothingPlays) {
    Player player;
    auto* animator = SceneObject::Create("a")->AddComponent<Animator>();
    player.RunFrames(3);
    EXPECT_FALSE(animator->isPlaying());
}

}  // namespace
}  // namespace engine
