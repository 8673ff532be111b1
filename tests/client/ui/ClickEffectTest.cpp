/*
 * Drives simulated touches through a headless player and checks that each one shows an effect on
 * the TOP layer at the touched point, later returned to a pool. The fixture builds the UI, a blur
 * component and a touch target, and each test then goes through Touch() and reads the newest
 * effect with Live(). Time is counted in fixed simulated frames, so the life of an effect can be
 * bracketed by frame counts. Time scale and the isShow switch are global and are put back after
 * each test.
 */
#include "client/ui/widgets/ClickEffect.h"

#include "client/cameras/CameraVague.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

// The effect template, a blur component for the notifications, and a
// marker "Target" on the full-screen layer whose centre the touches hit.
class ClickEffectTest : public UIFixture {
  protected:
    // The template is registered before the UI starts, and the blur component is in place before
    // ClickEffect is added. The closing frame lets the new components run once before a test sends
    // its first touch.
    ClickEffectTest() {
        AddTemplate(ClickEffect::kEffectName, "");
        StartUI();
        ui->_blurScript = host->AddComponent<CameraVague>();
        target = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Target", ui->GetLayer(UILayer::FULL)->sceneObject());
        target->nodeAs<engine::RectNode>()->SetSizeDelta({100, 100});
        target->nodeAs<engine::RectNode>()->SetAnchoredPosition({250, -120});
        target->AddComponent<engine::Image>();
        effects = host->AddComponent<ClickEffect>();
        player.SetSimulatedFrameTime(1.0 / 64);
        player.Frame();
    }
    // Tests set the time scale to 0 and isShow to false. Both outlive the fixture, so without this
    // reset the next test would start paused or switched off.
    ~ClickEffectTest() override {
        engine::Time::SetTimeScale(1);
        ClickEffect::isShow = true;
    }

    // Press and release go into separate frames so that each is handled on its own. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void Touch() {
        engine::Vector2 centre;
        ASSERT_EQ(engine::InputScriptRunner::Unclickable(player, {"Target"}, centre), "");
        engine::Input::QueueTouchBegin(0, centre);
        player.Frame();
        engine::Input::QueueTouchEnd(0, centre);
        player.Frame();
    }

    // Takes the last child of the TOP layer as the newest effect, and gives null when the layer is
    // empty. It holds only while nothing else is added to that layer after the effect.
    engine::SceneObject* Live() const {
        engine::Node* top = ui->GetLayer(UILayer::TOP);
        return top->childCount() ? top->GetChild(top->childCount() - 1)->sceneObject() : nullptr;
    }

    engine::SceneObject* target = nullptr;
    ClickEffect* effects = nullptr;
};

TEST_F(ClickEffectTest, ShowsUnderTopWhereTouchedAndPoolsAfterItsLifeInRealTime) {
    engine::Time::SetTimeScale(0);  // paused game: the life still runs out
    Touch();
    ASSERT_EQ(effects->liveCount(), 1u);
    engine::SceneObject* effect = Live();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeSelf());
    // World positions are compared because effect and target hang under different layers, where
    // local positions need not agree.
    const engine::Vector3 at = effect->node()->position();
    const engine::Vector3 want = target->node()->position();
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);

    // 90 frames of 1/64 s are 1.41 s and the 8 after them bring 1.53 s, so the life must end
    // between the two checks.
    player.RunFrames(90);  // 1.4 s more
    EXPECT_EQ(effects->liveCount(), 1u);
    player.RunFrames(8);
    EXPECT_EQ(effects->liveCount(), 0u);
    EXPECT_EQ(effects->pooledCount(), 1u);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent()->name(), "PoolCacheRoot");

    Touch();  // the pooled one comes back
    EXPECT_EQ(Live(), effect);
    EXPECT_EQ(effects->pooledCount(), 0u);
}

TEST_F(ClickEffectTest, HiddenWhileABlurCaptureRuns) {
    Touch();
    engine::SceneObject* effect = Live();
    ASSERT_NE(effect, nullptr);
    const engine::Vector3 placed = effect->node()->localPosition();
    ui->_blurScript->onStartBlur.Raise();
    // Hiding moves the effect far away instead of deactivating it, so its old place must be
    // remembered for the end of the capture.
    EXPECT_EQ(effect->node()->localPosition(), engine::Vector3(100000, 100000, 0));
    Touch();  // shown only once the capture is done
    engine::SceneObject* during = Live();
    ASSERT_NE(during, effect);
    EXPECT_EQ(during->node()->localPosition(), engine::Vector3(100000, 100000, 0));
    ui->_blurScript->onEndBlur.Raise();
    EXPECT_EQ(effect->node()->localPosition(), placed);
    // Both touches hit the same target, so the effect born during the capture must land exactly
    // where the first one was.
    EXPECT_EQ(during->node()->localPosition(), placed);

    // The capture task raises both around the frame it renders.
    bool captured = false;
    effects->StartTask(ui->_blurScript->CutAndSave([&](engine::Texture2D*) { captured = true; }));
    // No frame has run yet: the task has to raise the start event inside StartTask, before it
    // first waits.
    EXPECT_EQ(effect->node()->localPosition(), engine::Vector3(100000, 100000, 0));
    player.Frame();
    EXPECT_TRUE(captured);
    EXPECT_EQ(effect->node()->localPosition(), placed);
}

TEST_F(ClickEffectTest, NothingWhileSwitchedOff) {
    ClickEffect::isShow = false;
    Touch();
    EXPECT_EQ(effects->liveCount(), 0u);
}

}  // namespace
}  // namespace client::testing
