/*
 * Fits UI elements to simulated screens and checks the resulting offsets, sizes, scales and
 * sorting orders. UseScreen() sets resolution and safe area and builds the layout, Panel() adds
 * elements to its full-screen layer, and the components under test then adjust them, at once or in
 * the next frames. Expected values are in canvas units, which differ from pixels whenever the
 * canvas is scaled. Orientation, camera and settings are static state, so the fixture resets them
 * around each test, and warnings and errors collect in problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/base/AppConst.h"
#include "client/startup/ScreenMonitor.h"
#include "client/ui/CanvasAdapters.h"
#include "client/ui/FullScreen.h"
#include "client/ui/UIEdgeAdaptation.h"
#include "client/ui/UISceneLayout.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Console.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace client::testing {
namespace {

using engine::Vector2;

// Compares each component within 0.01, enough for expected values written with two decimals such
// as 1777.78.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The start scene's UI layout on a screen of a given size, the orientation
// monitor driven through the input queue, and a quiet console that keeps
// its warnings and errors.
class ScreenAdaptationTest : public ::testing::Test {
  protected:
    engine::Player player;
    std::vector<std::string> problems;
    // The callback writes to problems, so this member is declared after it and is therefore
    // destroyed before it.
    engine::Subscription sink =
        engine::Console::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) problems.push_back(line);
        });
    engine::SceneObject* layer = nullptr;

    // A camera left from an earlier test would belong to an unloaded scene, so the static
    // reference is dropped first. The orientation source reads ScreenMonitor::currOri, which lets
    // a test turn the device by plain assignment.
    ScreenAdaptationTest() {
        engine::Console::SetEcho(false);
        AppConst::Reset();
        UIEdgeAdaptation::_camera.reset();
        UIEdgeAdaptation::orientationSource = [] { return ScreenMonitor::currOri; };
        ScreenMonitor::currOri = 1;
    }
    ~ScreenAdaptationTest() override {
        // Scenes go first, so components are torn down while screen, input and console still have
        // the state they ran with.
        player.scenes().UnloadAll();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::Console::Reset();
        ScreenMonitor::currOri = 1;
    }

    // A screen with a left inset, the UI layout fitted to it.
    void UseScreen(int width, int height, float leftInset = 0, bool withLayout = true) {
        engine::Screen::SetResolution(width, height);
        // The safe area starts at the inset and loses its width: an inset of 80 on 2400 x 1080
        // gives {80, 0, 2320, 1080}.
        engine::Screen::SetSafeArea({leftInset, 0, float(width) - leftInset, float(height)});
        // The new size must be in force before the layout is built and its canvas fitted, or both
        // would use the former screen.
        engine::Screen::ApplyPendingChanges();
        if (!withLayout) return;
        engine::SceneObject* ui = UISceneLayout::Build();
        ui->GetComponent<engine::Canvas>()->Fit();
        // Panel() parents to this layer, so after another UseScreen() call new panels go to the
        // newest layout.
        layer = ui->Find("Root/Layer_0_FULL");
    }

    // Anchors at the corners with no size delta make the panel cover its layer, so its offsets
    // start at zero and any inset shows directly. Needs layer to be set.
    engine::RectNode* Panel(const std::string& name) {
        auto* rect = engine::SceneObject::CreateWithNode<engine::RectNode>(name, layer)
                         ->nodeAs<engine::RectNode>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        return rect;
    }
};

// That is about 66.67 canvas units; the 2400 x 1080 screen becomes a canvas of 2000 x 900.
constexpr float kInset = 80 / 1.2f;  // 80 px on a canvas scaled 1080 / 900

TEST_F(ScreenAdaptationTest, EdgeAdaptationKeepsThePanelOutOfTheCutOutAsTheDeviceTurns) {
    UseScreen(2400, 1080, 80);
    engine::SceneObject::Create("ScreenMonitor")->AddComponent<ScreenMonitor>();
    engine::Input::QueueDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    engine::RectNode* panel = Panel("Panel");
    panel->SetOffsetMin({5, 6});
    panel->SetOffsetMax({-7, -8});
    auto* edge = panel->sceneObject()->AddComponent<UIEdgeAdaptation>();
    // Agrees with the screen's aspect over that of 1600 x 900: 2.2222 / 1.7778 = 1.25.
    EXPECT_FLOAT_EQ(UIEdgeAdaptation::_scaleFactor, 1.25f);
    // The designed offsets are kept as min x, min y, max x, max y when the component is added,
    // before any inset replaces them.
    EXPECT_EQ(edge->_transOffset, (engine::Vector4{5, 6, -7, -8}));
    player.RunFrames(2);
    // The inset replaces the designed offsets instead of adding to them: left becomes 66.67, not
    // 71.67, and the other three sides go to 0.
    ExpectNear(panel->offsetMin(), {kInset, 0});
    ExpectNear(panel->offsetMax(), {0, 0});

    engine::InputScriptRunner runner(player, *engine::InputScript::Parse("orient right").script);
    player.Frame();  // the script queues the turn
    ExpectNear(panel->offsetMin(), {kInset, 0});
    // The turn queued by the script in the previous frame is taken up only now, and the inset
    // moves from the left edge to the right.
    player.Frame();
    EXPECT_EQ(ScreenMonitor::currOri, 2);
    ExpectNear(panel->offsetMin(), {0, 0});
    ExpectNear(panel->offsetMax(), {-kInset, 0});

    // Same orientation: nothing is re-applied.
    panel->SetOffsetMin({1, 2});
    // With false, Adjust() does nothing while the orientation is the one last applied, so the
    // hand-set offsets survive.
    edge->Adjust(false);
    ExpectNear(panel->offsetMin(), {1, 2});
    // Disabled: the designed rectangle comes back; enabled: applied again.
    edge->SetEnabled(false);
    ExpectNear(panel->offsetMin(), {5, 6});
    ExpectNear(panel->offsetMax(), {-7, -8});
    edge->SetEnabled(true);
    // Enabling applies the inset again although the orientation has not changed since the last
    // time.
    ExpectNear(panel->offsetMin(), {0, 0});
    ExpectNear(panel->offsetMax(), {-kInset, 0});
    EXPECT_TRUE(problems.empty());
}

TEST_F(ScreenAdaptationTest, EdgeAdaptationModesAndSettings) {
    struct Case {
        AdjustMode mode;
        int orientation;
        int viewOffset;
        float extra;
        Vector2 min, max;
    };
    // The view offset of 10 is scaled by 1.25 and added to the 80 px inset in pixels, then divided
    // by the canvas scale: 92.5 / 1.2 = 77.08.
    const float withView = (1.25f * 10 + 80) / 1.2f;
    // BothSide insets left and right whatever the orientation, and so does OneSide at orientation
    // 0. Otherwise OneSide insets the left at 1 and the right at 2. The extra offset is already in
    // canvas units and is added after the division, so 5 gives -66.67 - 5 = -71.67.
    const std::vector<Case> cases = {
        {AdjustMode::BothSide, 1, 0, 0, {kInset, 0}, {-kInset, 0}},
        {AdjustMode::BothSide, 2, 0, 0, {kInset, 0}, {-kInset, 0}},
        {AdjustMode::OneSide, 0, 0, 0, {kInset, 0}, {-kInset, 0}},
        {AdjustMode::OneSide, 1, 10, 0, {withView, 0}, {0, 0}},
        {AdjustMode::OneSide, 2, 0, 5, {0, 0}, {-kInset - 5, 0}},
        {AdjustMode::OneSide, 3, 0, 0, {0, 0}, {0, 0}},  // unknown: untouched
    };
    UseScreen(2400, 1080, 80);
    for (const auto& c : cases) {
        ScreenMonitor::currOri = c.orientation;
        AppConst::viewOffstPixel = c.viewOffset;
        engine::RectNode* panel = Panel("Panel");
        auto* edge = panel->sceneObject()->AddComponent<UIEdgeAdaptation>();
        edge->adjustMode = c.mode;
        edge->_offset = c.extra;
        // Mode and offset are set after the component was added, so true is passed to apply them
        // even if the orientation was handled already.
        edge->Adjust(true);
        ExpectNear(panel->offsetMin(), c.min);
        ExpectNear(panel->offsetMax(), c.max);
    }
}

TEST_F(ScreenAdaptationTest, EdgeAdaptationWithoutAUICameraLogsOnceAndLeavesThePanel) {
    // Without the layout there is no UI camera; a bare canvas takes the place of the layer so that
    // Panel() still works.
    UseScreen(2400, 1080, 80, false);
    engine::SceneObject* canvas = engine::SceneObject::CreateWithNode<engine::RectNode>("UI");
    canvas->AddComponent<engine::Canvas>();
    layer = canvas;
    engine::RectNode* panel = Panel("Panel");
    panel->sceneObject()->AddComponent<UIEdgeAdaptation>();
    // Three frames give the component several chances to fail, yet only one message may appear.
    player.RunFrames(3);
    ExpectNear(panel->offsetMin(), {0, 0});
    ExpectNear(panel->offsetMax(), {0, 0});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("<UIEdgeAdaptation>"), std::string::npos);
}

TEST_F(ScreenAdaptationTest, FullScreenFitsByItsMethod) {
    struct Case {
        const char* what;
        AdaptationMethod method;
        bool keepAspect;
        bool manual;
        Vector2 size;
        engine::Vector3 scale;
    };
    // The canvas is 1600 x 1000 and the content 1600 x 900. Cover takes the larger ratio, 1000 /
    // 900 = 1.1111, giving 1777.78 x 1000; inside takes the smaller, 1. Both then add the offsets
    // 10 and 20, while stretch takes the canvas size without them. Manual computes the factor from
    // 800 x 500, max(2, 2) = 2, but applies it to 1600 x 900. The Scale cases leave the size at
    // 100 x 100 and change the local scale, on z too only when the aspect is kept.
    const std::vector<Case> cases = {
        {"cover", AdaptationMethod::SizeDelta, true, false, {1777.78f + 10, 1000 + 20}, {1, 1, 1}},
        {"stretch", AdaptationMethod::SizeDelta, false, false, {1600, 1000}, {1, 1, 1}},
        {"inside", AdaptationMethod::InSizeDelta, true, false, {1600 + 10, 900 + 20}, {1, 1, 1}},
        {"manual", AdaptationMethod::SizeDelta, true, true, {3200 + 10, 1800 + 20}, {1, 1, 1}},
        {"scale", AdaptationMethod::Scale, true, false, {100, 100}, {1.1111f, 1.1111f, 1.1111f}},
        {"scale xy", AdaptationMethod::Scale, false, false, {100, 100}, {1, 1.1111f, 1}},
    };
    UseScreen(1600, 1000);
    for (const auto& c : cases) {
        engine::RectNode* element = Panel(c.what);
        // With both anchors at the centre, the size delta is the element's full size and can be
        // compared with the table directly.
        element->SetAnchorMin({0.5f, 0.5f});
        element->SetAnchorMax({0.5f, 0.5f});
        element->SetSizeDelta({100, 100});
        // Configured before it is shown, as a template would be.
        element->sceneObject()->SetActive(false);
        auto* full = element->sceneObject()->AddComponent<FullScreen>();
        full->_method = c.method;
        full->_keepAspect = c.keepAspect;
        full->_manualSet = c.manual;
        full->_manualWidth = 800;
        full->_manualHeight = 500;
        full->_offsetWidth = 10;
        full->_offsetHeight = 20;
        element->sceneObject()->SetActive(true);
        ExpectNear(element->sizeDelta(), c.size);  // at once, before its first frame
        player.Frame();
        // The first frame must not fit a second time on top of the first result, for instance by
        // adding the offsets again.
        ExpectNear(element->sizeDelta(), c.size);
        EXPECT_NEAR(element->localScale().x, c.scale.x, 1e-3f) << c.what;
        EXPECT_NEAR(element->localScale().y, c.scale.y, 1e-3f) << c.what;
        EXPECT_NEAR(element->localScale().z, c.scale.z, 1e-3f) << c.what;
        ExpectNear(full->_currScreenSize, {1600, 1000});
    }
}

TEST_F(ScreenAdaptationTest, FullScreenRefitsOnSetSizeAndOnANewCanvasSize) {
    UseScreen(1600, 1000);
    engine::RectNode* element = Panel("Bg");
    auto* full = element->sceneObject()->AddComponent<FullScreen>();
    player.Frame();
    ExpectNear(element->sizeDelta(), {1777.78f, 1000});
    // Only the content size changes here, and the element is refitted inside the call without
    // waiting for a frame.
    full->SetSize(1000, 500);  // f = max(1.6, 2)
    ExpectNear(element->sizeDelta(), {2000, 1000});
    engine::Screen::SetResolution(3200, 1000);  // canvas 2880 x 900
    // The resize is left pending, so it takes effect during these frames. The factor is then
    // max(2880 / 1000, 900 / 500) = 2.88.
    player.RunFrames(2);
    ExpectNear(element->sizeDelta(), {1000 * 2.88f, 500 * 2.88f});

    // A zero width would mean a division by zero in the factor, so the element keeps its last
    // size. The resize, the frames and the SetSize() call together may log only one message.
    full->_showWidth = 0;
    engine::Screen::SetResolution(1600, 900);
    player.RunFrames(3);
    full->SetSize(0, 900);
    ExpectNear(element->sizeDelta(), {1000 * 2.88f, 500 * 2.88f});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("<FullScreen>"), std::string::npos);
}

TEST_F(ScreenAdaptationTest, BgFullScalesOnlyWhenTheAspectDiffers) {
    // The expected scale is the larger aspect over the smaller, so it never shrinks the
    // background. 2400 x 1080 gives 2.2222 / 1.7778 = 1.25, and the narrower 1280 x 1080 gives
    // 1.7778 / 1.1852 = 1.5.
    const std::vector<std::tuple<int, int, int, float>> cases = {
        {1920, 1080, 1280, 1.0f},
        {2400, 1080, 1280, 1.25f},
        {1280, 1080, 1280, 1.5f},
        {2400, 1080, 0, 1.0f},  // no design size: logged, unchanged
    };
    for (const auto& [width, height, designWidth, scale] : cases) {
        UseScreen(width, height);
        auto* bg = Panel("Bg")->sceneObject()->AddComponent<BgFull>();
        // The design width is set before the frame in which the scale is checked.
        bg->designWidth = designWidth;
        player.Frame();
        EXPECT_NEAR(bg->sceneObject()->node()->localScale().x, scale, 1e-3f) << width;
        EXPECT_NEAR(bg->sceneObject()->node()->localScale().z, scale, 1e-3f) << width;
    }
    // Counts over all four cases, so the three with a valid width must have logged nothing.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("<BgFull>"), std::string::npos);
}

TEST_F(ScreenAdaptationTest, AdaptersOrderNestedCanvasesAndSortingGroupsByTheirParent) {
    UseScreen(1600, 900);
    // The layer sits at Root/Layer_0_FULL, so its grandparent is the object that holds the canvas.
    auto* root = layer->parent()->parent()->GetComponent<engine::Canvas>();
    root->SetSortingOrder(5);
    engine::RectNode* nested = Panel("Nested");
    auto* canvas = nested->sceneObject()->AddComponent<engine::Canvas>();
    auto* adapter = nested->sceneObject()->AddComponent<UICanvasAdapter>();
    adapter->offset = 2;
    engine::RectNode* sprites = Panel("Sprites");
    auto* group = sprites->sceneObject()->AddComponent<engine::SortingGroup>();
    sprites->sceneObject()->AddComponent<UISortingGroupAdapter>()->offset = -1;
    // On the only canvas an adapter has nothing to follow.
    root->sceneObject()->AddComponent<UICanvasAdapter>()->offset = 9;
    player.Frame();
    // Orders are the parent's plus the offset: 5 + 2 = 7 for the nested canvas and 5 - 1 = 4 for
    // the group. The root stays at 5, its offset of 9 unused.
    EXPECT_EQ(canvas->renderOrder(), 7);
    EXPECT_EQ(group->sortingOrder(), 4);
    EXPECT_EQ(root->renderOrder(), 5);
    EXPECT_FALSE(root->overrideSorting());
    // Called twice to show that the order is computed anew from the parent; adding to its own
    // order would give 9 and then 11.
    adapter->ResetCanvasLayer();
    adapter->ResetCanvasLayer();
    EXPECT_EQ(canvas->renderOrder(), 7);
}

}  // namespace
}  // namespace client::testing
