#include "client/ui/UIEVENT.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/widgets/UIImageExtend.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

// A module with a button and, above it, a tutorial cover with a hole over
// the button; taps go through the real event system.
class TutorialHoleTest : public UIFixture {
  protected:
    TutorialHoleTest() {
        StartUI();
        engine::SceneObject* shop = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Shop", ui->GetLayer(UILayer::FULL)->sceneObject());
        shop->AddComponent<UIMod>();
        engine::SceneObject* buy =
            engine::SceneObject::CreateWithNode<engine::RectNode>("Buy", shop);
        buy->nodeAs<engine::RectNode>()->SetSizeDelta({200, 80});
        buy->AddComponent<engine::Image>();
        buy->AddComponent<UIButton>()->controlID = 7;
        engine::SceneObject* cover =
            engine::SceneObject::CreateWithNode<engine::RectNode>("Cover", shop);
        cover->nodeAs<engine::RectNode>()->SetSizeDelta({1000, 600});
        extend = cover->AddComponent<UIImageExtend>();
        hole = engine::SceneObject::CreateWithNode<engine::RectNode>("Hole", cover)
                   ->nodeAs<engine::RectNode>();
        hole->SetSizeDelta({220, 100});
        player.Frame();
        // The button is covered: only its centre is wanted here.
        engine::InputScriptRunner::Unclickable(player, {"Shop", "Buy"}, centre);
        Calls();
    }

    void Tap() {
        engine::Input::QueueTouchBegin(0, centre);
        player.Frame();
        engine::Input::QueueTouchEnd(0, centre);
        player.Frame();
    }

    UIImageExtend* extend = nullptr;
    engine::RectNode* hole = nullptr;
    engine::Vector2 centre;
};

TEST_F(TutorialHoleTest, ATapInTheHoleReachesTheButtonBelow) {
    Tap();  // no hole yet: the cover takes it
    EXPECT_TRUE(Calls().empty());
    extend->SetRect(hole);
    Tap();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"OnEvent Shop 11 7 0 Shop", "OnEvent Shop 11 7 1 Shop",
                                        "OnEvent Shop 10 7 0 Shop"}));
}

}  // namespace
}  // namespace client::testing
