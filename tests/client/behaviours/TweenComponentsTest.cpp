/*
 * Plays tween components on scene objects at a fixed frame time and checks positions, tween
 * handles and script calls. Most tests build a component with Make, fill in its from and to, call
 * Play and run a counted number of frames. On completion the component calls a script function,
 * which records the object and a backwards flag for Calls() to return. The end values must be set
 * before Play, and frame counts go slightly past the duration so that completion has happened. The
 * last test drives the free-standing tween helpers on bare nodes instead.
 */
#include "client/behaviours/Tween.h"

#include "client/behaviours/TweenMembers.h"
#include "client/behaviours/TweenUtils.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Components on objects of the start scene at 1/64 s frames; completions
// reach the script function "done".
class TweenComponentsTest : public UIFixture {
  protected:
    TweenComponentsTest() {
        StartUI();
        vm.DoString("function done(object, backwards) record('done', object, backwards) end",
                    "done");
        // Half a second is then exactly 32 frames, and a quarter of a second 16.
        player.SetSimulatedFrameTime(1.0 / 64);
    }

    // Linear easing makes half the time half the way, which the expected positions rely on. A
    // component that drives another one, such as an Image or a Slider, needs it added to the same
    // object before Play.
    template <class T>
    T* Make(const std::string& name, float duration = 0.5f) {
        auto* object = engine::SceneObject::CreateWithNode<engine::RectNode>(name);
        auto* tween = object->AddComponent<T>();
        tween->duration = duration;
        tween->ease = 1;  // linear
        tween->onComplete = vm.GetFunction("done");
        return tween;
    }

    static engine::Vector3 At(const Tween* t) { return t->sceneObject()->node()->position(); }
};

TEST_F(TweenComponentsTest, PositionPlayedBackwardsRunsFromToToFrom) {
    auto* mover = Make<TweenPosition>("Mover");
    mover->from = {0, 0, 0};
    mover->to = {10, 4, 0};
    // Playing backwards puts the object at to within the call, before any frame.
    mover->Play(false);
    EXPECT_EQ(At(mover), engine::Vector3(10, 4, 0));
    player.RunFrames(16);
    // A frame moves 10 / 32 = 0.3125, more than the tolerance, so being one frame off would fail.
    EXPECT_NEAR(At(mover).x, 5, 0.2);
    EXPECT_TRUE(mover->IsPlaying());
    player.RunFrames(17);
    EXPECT_EQ(At(mover), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(mover->IsPlaying());
    EXPECT_FALSE(mover->forward());
    EXPECT_EQ(Calls(), (Calls_{"done Mover 1"}));
}

TEST_F(TweenComponentsTest, ASecondPlayLeavesTheFirstTweenRunning) {
    auto* mover = Make<TweenLocalPosition>("Mover");
    mover->to = {8, 0, 0};
    mover->Play(true);
    // The handle is copied because tweener() gives the newer tween after the second Play.
    const engine::TweenHandle first = mover->tweener();
    player.RunFrames(8);
    mover->Play(true);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(mover->tweener().IsActive());
    // Eight frames have gone by, so these 40 cover the 24 left of the first tween and the 32 of
    // the second. Both complete and the script is called twice.
    player.RunFrames(40);
    EXPECT_EQ(Calls(), (Calls_{"done Mover 0", "done Mover 0"}));
}

TEST_F(TweenComponentsTest, YoYoPlaysForwardThenBackOnlyWhileActive) {
    auto* pulse = Make<TweenLocalPosition>("Pulse", 0.25f);
    pulse->to = {0, 6, 0};
    pulse->sceneObject()->SetActive(false);
    // On an inactive object the call starts nothing, so it also leaves no completion in the list
    // checked below.
    pulse->PlayYoYo();
    EXPECT_FALSE(pulse->tweener().IsActive());

    pulse->sceneObject()->SetActive(true);
    pulse->PlayYoYo();
    // A quarter of a second each way takes 32 frames. The script hears of both halves, with flag 0
    // for the way out and 1 for the way back.
    player.RunFrames(40);
    EXPECT_EQ(Calls(), (Calls_{"done Pulse 0", "done Pulse 1"}));
    EXPECT_EQ(pulse->sceneObject()->node()->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(TweenComponentsTest, ScrollTakesItsDurationFactorAndFillPlaysBackwardsVisibly) {
    auto* scroll = Make<TweenScroll>("List", 0.25f);
    auto* content =
        engine::SceneObject::CreateWithNode<engine::RectNode>("Content", scroll->sceneObject())
            ->nodeAs<engine::RectNode>();
    // Content 1000 high in a view of 100 leaves 900 to scroll; without that distance a normalised
    // position would have nothing to measure.
    content->SetSizeDelta({100, 1000});
    scroll->sceneObject()->nodeAs<engine::RectNode>()->SetSizeDelta({100, 100});
    auto* rect = scroll->sceneObject()->AddComponent<engine::ScrollRect>();
    rect->SetContent(content);
    scroll->from = {0, 0};
    scroll->to = {0, 1};
    scroll->durationFactor = 2;
    scroll->Play(true);
    EXPECT_FLOAT_EQ(scroll->tweener().Duration(), 0.5f);
    // 20 frames are 0.3125 s, past the plain duration of 0.25 s but short of the doubled one, so
    // an empty list shows that the factor is applied. The 14 frames after it pass 0.5 s.
    player.RunFrames(20);
    EXPECT_TRUE(Calls().empty());
    player.RunFrames(14);
    EXPECT_EQ(Calls(), (Calls_{"done List 0"}));
    EXPECT_NEAR(rect->verticalNormalizedPosition(), 1, 1e-4);

    auto* fill = Make<TweenFill>("Bar", 0.25f);
    auto* image = fill->sceneObject()->AddComponent<engine::Image>();
    fill->from = 0.2f;
    // to was not set, so the fill of 1 seen right after the call is the component's own default.
    fill->Play(false);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    player.RunFrames(20);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
}

TEST_F(TweenComponentsTest, ToInitPutsEachMemberBackItsOwnWay) {
    auto* mover = Make<TweenPosition>("Mover");
    mover->from = {1, 2, 3};
    mover->to = {9, 9, 9};
    mover->Play(true);
    player.RunFrames(8);
    // For positions and fills the reset stops the tween and writes from back at once, without a
    // frame.
    mover->ToInit();
    EXPECT_FALSE(mover->tweener().IsActive());
    EXPECT_EQ(At(mover), engine::Vector3(1, 2, 3));

    auto* fill = Make<TweenFill>("Bar");
    auto* image = fill->sceneObject()->AddComponent<engine::Image>();
    fill->from = 0.3f;
    fill->Play(true);
    player.RunFrames(8);
    fill->ToInit();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);

    auto* slide = Make<TweenSlider>("Volume");
    auto* slider = slide->sceneObject()->AddComponent<engine::Slider>();
    slide->to = 1;
    slide->Play(true);
    player.RunFrames(8);
    // Kept so that the slider can be compared with itself: its reset leaves the value where the
    // tween had brought it, and the later frames show that nothing is still moving it.
    const float reached = slider->value();
    slide->ToInit();  // only stops
    EXPECT_GT(reached, 0);
    EXPECT_FLOAT_EQ(slider->value(), reached);
    player.RunFrames(8);
    EXPECT_FLOAT_EQ(slider->value(), reached);
}

TEST_F(TweenComponentsTest, DisablePausesAndPlayOnEnableStartsAgain) {
    auto* mover = Make<TweenLocalPosition>("Mover");
    mover->to = {10, 0, 0};
    mover->Play(true);
    player.RunFrames(8);
    mover->sceneObject()->SetActive(false);
    const engine::Vector3 held = mover->sceneObject()->node()->localPosition();
    player.RunFrames(8);
    EXPECT_EQ(mover->sceneObject()->node()->localPosition(), held);

    // Set while the object is inactive, so that the activation below finds it. The tween then
    // starts again from from inside SetActive instead of going on from the held position.
    mover->playOnEnable = true;
    mover->sceneObject()->SetActive(true);
    EXPECT_EQ(mover->sceneObject()->node()->localPosition(), engine::Vector3(0, 0, 0));
    player.RunFrames(40);
    EXPECT_EQ(mover->sceneObject()->node()->localPosition(), engine::Vector3(10, 0, 0));
}

TEST_F(TweenComponentsTest, LocalPathFollowsTheEnginePath) {
    const std::vector<engine::Vector3> points{{0, 5, 0}, {5, 5, 0}, {5, 0, 0}};
    auto* path = Make<TweenLocalPath>("Walker");
    path->wps = points;
    auto* twin = engine::SceneObject::Create("Twin")->node();
    // The numeric arguments must choose the same path as the named options given to the twin
    // below. Both tweens start before the same frame with equal duration and easing, so their
    // positions can be compared frame by frame.
    path->Play(1, 12, 0, 0, true);
    engine::Tweens::PathLocal(
        *twin, points, 0.5f,
        {.type = engine::PathType::CatmullRom, .resolution = 12, .mode = engine::PathMode::Ignore})
        .SetEase(engine::Ease::Linear);
    // 34 frames go two past the end, so the final resting point is compared too.
    for (int i = 0; i < 34; ++i) {
        player.Frame();
        const engine::Vector3 a = path->sceneObject()->node()->localPosition();
        const engine::Vector3 b = twin->localPosition();
        EXPECT_NEAR(a.x, b.x, 1e-4) << i;
        EXPECT_NEAR(a.y, b.y, 1e-4) << i;
    }
    EXPECT_EQ(Calls(), (Calls_{"done Walker 0"}));
}

TEST_F(TweenComponentsTest, NegativeDurationAndARaisingScriptStillEnd) {
    vm.DoString("function bad() error('boom') end", "bad");
    // A duration below zero finishes within the first frame, at the target.
    auto* mover = Make<TweenLocalPosition>("Mover", -1);
    mover->to = {3, 0, 0};
    mover->onComplete = vm.GetFunction("bad");
    mover->Play(true);
    player.Frame();
    EXPECT_EQ(mover->sceneObject()->node()->localPosition(), engine::Vector3(3, 0, 0));
    EXPECT_FALSE(mover->tweener().IsActive());
    // The script's error is reported on the console; it neither escapes from the frame nor keeps
    // the tween alive.
    const auto errors = console.texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("boom"), std::string::npos);
}

TEST_F(TweenComponentsTest, UtilsTakeEaseCodesAndDisposeOfThemselves) {
    auto* linear = engine::SceneObject::Create("Linear")->node();
    auto* eased = engine::SceneObject::Create("Eased")->node();
    const engine::TweenHandle a = TweenUtils::DOLocalMove(linear, {8, 0, 0}, 0.5f, 1);
    TweenUtils::DOLocalMove(eased, {8, 0, 0}, 0.5f, 999);  // unknown: the default curve
    player.RunFrames(16);
    EXPECT_NEAR(linear->localPosition().x, 4, 0.1);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, and 0.75 * 8 = 6.
    EXPECT_NEAR(eased->localPosition().x, 6, 0.1);  // out-quad at one half
    TweenUtils::KillTween(a);
    EXPECT_FALSE(a.IsActive());
    const engine::TweenHandle b = TweenUtils::DOScale(eased, {2, 2, 2}, 0.25f, 1);
    // One frame more than the 16 the scale needs. The move on the same node is still running and
    // the two do not disturb each other.
    player.RunFrames(17);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(eased->localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
}  // namespace client::testing
