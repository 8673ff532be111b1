/*
 * Checks the UI manager against the start scene's layout: what its set-up finds, how the edge mask
 * moves its bars, how a blurred module is held back, and what closing or destroying leaves behind.
 * Tests that need modules add their templates first, because StartUI writes the bundles before it
 * builds the manager; they then drive it through Open, Close and player frames. Results are read
 * from the manager, the console and the calls recorded by the Lua scripts. Calls() empties that
 * record, so a look covers only what happened since the one before.
 */
#include "client/ui/UIManager.h"

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

// The stack rules are covered by the ui_manager scenario; these are the
// manager's own set-up, its blur task and its clean-up.
class UIManagerTest : public UIFixture {};

TEST_F(UIManagerTest, SetUpFindsTheSceneLayout) {
    StartUI();
    engine::Scene& scene = player.scenes().activeScene();
    EXPECT_EQ(ui->GetUIRoot(), scene.FindObject("Root")->node());
    EXPECT_EQ(ui->GetCanvas(), scene.FindObject("UI")->GetComponent<engine::Canvas>());
    EXPECT_NE(ui->GetUICamera(), nullptr);
    EXPECT_NE(ui->GetEdgeMask(), nullptr);
    EXPECT_NE(ui->_bloomScript.get(), nullptr);
    // Layers 0 to 3 hang directly under Root. Index 4 is one past the last and gives null without
    // logging an error, as the checks after the loop show.
    for (int layer = 0; layer < 4; ++layer) {
        ASSERT_NE(ui->GetLayer(layer), nullptr);
        EXPECT_EQ(ui->GetLayer(layer)->sceneObject()->parent(), scene.FindObject("Root"));
    }
    EXPECT_EQ(ui->GetLayer(4), nullptr);
    EXPECT_EQ(UIManager::instance.get(), ui);
    EXPECT_TRUE(Errors().empty());
}

// The layout's edge bars: hidden black bars that the mask moves in from the
// screen's edges, drawn above the full-screen video's canvas.
TEST_F(UIManagerTest, TheEdgeMaskMovesItsFourBarsInFromTheEdges) {
    StartUI();
    EdgeMask* mask = ui->GetEdgeMask();
    ASSERT_NE(mask, nullptr);
    engine::RectNode* bars[] = {mask->leftTrans.get(), mask->rightTrans.get(), mask->upTrans.get(),
                                mask->downTrans.get()};
    for (engine::RectNode* bar : bars) {
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->sceneObject()->activeSelf());
        EXPECT_EQ(bar->sceneObject()->GetComponent<engine::Image>()->color(),
                  engine::Color(0, 0, 0, 1));
    }
    // Drawn like the full-screen video, without a camera, and sorted above it.
    const engine::Canvas* canvas =
        mask->leftTrans->sceneObject()->GetComponentInParent<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    EXPECT_GT(canvas->renderOrder(), 150);

    // World corners bottom-left, top-left, top-right, bottom-right.
    const auto screen = canvas->rectNode();
    const auto edges = screen->GetWorldCorners();
    // World units per canvas unit, so that widths given to the mask can be compared with world
    // corners. If a canvas 1600 wide spanned 16 world units, this would be 0.01 and a bar of 210
    // would reach 2.1 in from the edge.
    const float unit = (edges[2].x - edges[0].x) / screen->rect().width;
    mask->SetEdgeWidth(210);
    EXPECT_TRUE(mask->leftTrans->sceneObject()->activeSelf());
    EXPECT_TRUE(mask->rightTrans->sceneObject()->activeSelf());
    EXPECT_NEAR(mask->leftTrans->GetWorldCorners()[2].x, edges[0].x + 210 * unit, 1e-3);
    const auto right = mask->rightTrans->GetWorldCorners();
    // Taking the smaller and larger x keeps the check independent of how the bar is turned: the
    // inner side must lie 210 units in, and the outer side must reach the screen's edge or pass
    // it, leaving no gap.
    EXPECT_NEAR(std::min(right[0].x, right[2].x), edges[2].x - 210 * unit, 1e-3);
    EXPECT_GE(std::max(right[0].x, right[2].x), edges[2].x);

    mask->SetEdgeHeight(150);
    EXPECT_TRUE(mask->upTrans->sceneObject()->activeSelf());
    // Corner 0 is the bar's bottom-left, so its y is the inner side of the upper bar; corner 1 of
    // the screen gives the top edge to measure from.
    EXPECT_NEAR(mask->upTrans->GetWorldCorners()[0].y, edges[1].y - 150 * unit, 1e-3);
    const auto down = mask->downTrans->GetWorldCorners();
    EXPECT_NEAR(std::max(down[0].y, down[1].y), edges[0].y + 150 * unit, 1e-3);
    EXPECT_LE(std::min(down[0].y, down[1].y), edges[0].y);
}

// The layers are looked up in order and the first one missing stops the search: POP, before VIDEO,
// is found, while TOP stays null although its object was not removed. The layout is built whole by
// StartUI first, then the manager is replaced by one that sets itself up without the layer.
TEST_F(UIManagerTest, MissingLayerEndsTheSetUp) {
    StartUI();
    engine::Object::DestroyImmediate(ui);
    engine::Object::DestroyImmediate(player.scenes().activeScene().FindObject("Layer_2_VIDEO"));
    // Has to be set before the new manager is added, because the camera takes it over during
    // set-up, even in a set-up that ends early.
    AppConst::graphicHDR = false;
    ui = host->AddComponent<UIManager>();
    EXPECT_EQ(Errors(), std::vector<std::string>{"<UIManager> Can't Find Layer:Layer_2_VIDEO"});
    EXPECT_NE(ui->GetLayer(UILayer::POP), nullptr);
    EXPECT_EQ(ui->GetLayer(UILayer::VIDEO), nullptr);
    EXPECT_EQ(ui->GetLayer(UILayer::TOP), nullptr);
    EXPECT_FALSE(ui->GetUICamera()->allowHDR());
}

// The safe area starts 60 pixels up, and 1080 / 900 = 1.2 is the smaller of the two scales (2400 /
// 1600 = 1.5), so the offset is 60 / 1.2 = 50 units. The screen is changed before StartUI, since
// the offset is read straight after set-up with no frame in between.
TEST_F(UIManagerTest, BottomOffsetIsTheSafeAreaInsetInRootUnits) {
    engine::Screen::SetResolution(2400, 1080);
    engine::Screen::SetSafeArea({0, 60, 2400, 1020});
    player.Frame();
    StartUI();
    // The root fits 1600 x 900 into 2400 x 1080: 1.2 pixels per unit.
    EXPECT_NEAR(ui->bottomOffset, 60 / 1.2f, 1e-3f);
}

TEST_F(UIManagerTest, BlurredModuleWaitsOffScreenUntilTheEndOfTheFrame) {
    AddModule("Veil", R"("blur": true, "autoManageLevel": "FREE")");
    AddTemplate("UI_BlurScreen", R"({"type": "CameraVague"})");
    StartUI();
    UISystem* veil = ui->Open("Veil");
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->node()->localPosition(), engine::Vector3(0, 0, 0));  // no capture to wait for
    // Init brings in the blur screen and places it as the root's first child. Until then a blurred
    // module has nothing to wait for and opens in place.
    ui->Init();
    ASSERT_NE(ui->_blurScript.get(), nullptr);
    EXPECT_EQ(ui->GetUIRoot()->sceneObject()->GetChild(0)->name(), "UI_BlurScreen");
    // Closing keeps this module loaded, so the second Open reuses the same object and the veil
    // pointer stays valid.
    ui->Close("Veil");
    ui->Open("Veil");
    EXPECT_EQ(veil->node()->localPosition(), engine::Vector3(10000, 10000, 0));
    player.Frame();
    EXPECT_EQ(veil->node()->localPosition(), engine::Vector3(0, 0, 0));
}

// Covers both ways a module is let go: Shop is unloaded by its own Close, together with its
// bundle, while Bag stays loaded until the manager is destroyed.
TEST_F(UIManagerTest, DestroyingTheManagerUnloadsEveryModuleAndItsBundles) {
    AddModule("Bag", R"("autoManageLevel": "FREE")");
    AddModule("Shop", R"("uiState": "DESTROYONCLOSE")");
    StartUI();
    ui->Open("Bag");
    ui->Open("Shop");
    EXPECT_EQ(manager->ModuleRefCount("Bag"), 1);
    player.Frame();
    // Drops the calls made while opening, so that the next look holds nothing but the close.
    Calls();
    ui->Close("Shop");
    EXPECT_EQ(ui->Loaded("Shop"), nullptr);
    EXPECT_FALSE(IsOpen("ui_shop"));
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnClose Shop"});

    // Bag was never closed by hand, so its OnClose and the release of its bundle must both come
    // from the manager's own clean-up.
    engine::Object::DestroyImmediate(ui);
    EXPECT_EQ(Calls(), std::vector<std::string>{"OnClose Bag"});
    EXPECT_FALSE(IsOpen("ui_bag"));
    EXPECT_EQ(UIManager::instance.get(), nullptr);
    EXPECT_EQ(console.texts(engine::LogLevel::Info).back(), "<UIManager> OnDestroy!");
}

TEST_F(UIManagerTest, ModuleUnloadedInsideItsOwnCallbackGoesAtTheEndOfTheFrame) {
    AddModule("Toast", R"("autoManageLevel": "FREE", "uiState": "DESTROYONCLOSE")");
    StartUI();
    vm.DoString(R"(
        Toast = {OnInit = function() end, OnDestroy = function() end}
        function UIMain.OnOpen(name) UIManager_Close(name) end
    )",
                "toast");
    // Binding after the script was loaded is enough: Lua looks up the global when OnOpen runs,
    // which is in the frame below.
    engine::lua::BindFunction(vm, "UIManager_Close", [this](std::string name) { ui->Close(name); });
    // Held by a Ref and not a plain pointer, because the module is destroyed during the frame and
    // the test then asks whether it is gone.
    const engine::Ref<UISystem> toast(ui->Open("Toast"));
    player.Frame();  // its first frame opens it, and the script closes it from there
    EXPECT_EQ(ui->Loaded("Toast"), nullptr);
    EXPECT_FALSE(toast);
    EXPECT_TRUE(Errors().empty());
}

// Closing Next runs its OnClose script, which opens Reward before the close has finished. The
// stack entry must therefore be removed by name: taking off whatever is on top could remove Reward
// and leave Next behind.
TEST_F(UIManagerTest, ClosingRemovesItsOwnNameWhenItsScriptOpensAnother) {
    AddModule("Page", R"("autoManageLevel": "AUTO")");
    AddModule("Next", R"("autoManageLevel": "AUTO")");
    AddModule("Reward", R"("autoManageLevel": "HALF")");
    StartUI();
    vm.DoString(R"(
        Page, Next, Reward = {OnInit = function() end}, {OnInit = function() end},
                             {OnInit = function() end}
        function UIMain.OnClose(name) if name == "Next" then UIManager_Open("Reward") end end
    )",
                "reward");
    engine::lua::BindFunction(vm, "UIManager_Open", [this](std::string name) { ui->Open(name); });
    ui->Open("Page");
    ui->Open("Next");
    player.Frame();
    ui->Close("Next");
    const auto stack = ui->openStack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "Next"), 0);
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "Reward"), 1);
}

}  // namespace
}  // namespace client::testing
