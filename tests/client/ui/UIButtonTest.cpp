/*
 * Presses a button through scripted clicks and raw touches, and checks which events its module
 * receives. The fixture places the button under a module without linking the two, so the button
 * has to find the module by itself. Calls() returns what was reported since it was last read, so
 * each check sees only its own input.
 */
#include "client/ui/widgets/UIButton.h"

#include "client/ui/UIEVENT.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// A module "Shop" on the full-screen layer of the client's UI (canvas drawn
// by the orthographic UI camera) with a button "Buy" (control 7).
class UIButtonTest : public UIFixture {
  protected:
    UIButtonTest() {
        StartUI();
        engine::SceneObject* shop = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Shop", ui->GetLayer(UILayer::FULL)->sceneObject());
        mod = shop->AddComponent<UIMod>();
        engine::SceneObject* buy =
            engine::SceneObject::CreateWithNode<engine::RectNode>("Buy", shop);
        buy->nodeAs<engine::RectNode>()->SetSizeDelta({200, 80});
        buy->nodeAs<engine::RectNode>()->SetAnchoredPosition({300, -100});
        buy->AddComponent<engine::Image>();
        button = buy->AddComponent<UIButton>();
        button->controlID = 7;
        // The frame lets the button find its module; reading Calls() afterwards throws away
        // whatever was reported during start-up.
        player.Frame();
        Calls();
    }

    void Play(std::string_view script) {
        auto parsed = engine::InputScript::Parse(script, "test");
        ASSERT_TRUE(parsed.script) << parsed.error;
        engine::InputScriptRunner runner(player, std::move(*parsed.script));
        // At most 120 frames are run so that a stuck script fails the test instead of hanging it.
        // The extra frame handles input queued in the last one.
        for (int i = 0; i < 120 && !runner.finished(); ++i) player.Frame();
        player.Frame();
        EXPECT_TRUE(runner.finished());
        EXPECT_FALSE(engine::Application::quitRequested());
    }

    UIMod* mod = nullptr;
    UIButton* button = nullptr;
};

TEST_F(UIButtonTest, ClickReportsPressReleaseAndClickToTheNearestModule) {
    EXPECT_EQ(button->uiMod.get(), mod);
    int clicks = 0;
    auto sub = button->onClick().Subscribe([&clicks] { ++clicks; });
    Play("click Shop/Buy timeout 1\n");
    EXPECT_EQ(clicks, 1);
    // Press and release share event 11 and differ in the value, 0 then 1; the click follows as
    // event 10. The 7 is the button's control ID.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 11 7 0 Shop", "OnEvent Shop 11 7 1 Shop",
                               "OnEvent Shop 10 7 0 Shop"}));
}

TEST_F(UIButtonTest, NothingWhileNotInteractableOrWithTwoFingersDown) {
    button->SetInteractable(false);
    Play("click Shop/Buy timeout 1\n");
    EXPECT_TRUE(Calls().empty());

    button->SetInteractable(true);
    engine::Vector2 centre;
    ASSERT_EQ(engine::InputScriptRunner::Unclickable(player, {"Shop", "Buy"}, centre), "");
    // The other finger goes down in an earlier frame, so it is already held when the press on the
    // button arrives.
    engine::Input::QueueTouchBegin(1, {5, 5});
    player.Frame();
    engine::Input::QueueTouchBegin(0, centre);
    player.Frame();
    engine::Input::QueueTouchEnd(0, centre);
    engine::Input::QueueTouchEnd(1, {5, 5});
    player.Frame();
    EXPECT_TRUE(Calls().empty());

    // The same touches as before now produce the full set of reports, so it was the module's
    // setting that held them back.
    mod->multiTouchEnabled = true;
    engine::Input::QueueTouchBegin(1, {5, 5});
    player.Frame();
    engine::Input::QueueTouchBegin(0, centre);
    player.Frame();
    engine::Input::QueueTouchEnd(0, centre);
    engine::Input::QueueTouchEnd(1, {5, 5});
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Shop 11 7 0 Shop", "OnEvent Shop 11 7 1 Shop",
                               "OnEvent Shop 10 7 0 Shop"}));
}

}  // namespace
}  // namespace client::testing
