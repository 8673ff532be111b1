/*
 * Checks how a canvas scales itself to the screen, maps screen points into its own units and picks
 * its render order. Some tests call Fit for an immediate result, while others let the player's
 * frames do the fitting. Screen size is shared state, so it is set before any camera or canvas
 * that depends on it.
 */
#include "engine/ui/Canvas.h"

#include "UiTestScene.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectUtility.h"

namespace engine::test {
namespace {

class CanvasTest : public UiTestScene {
  protected:
    // Half the screen height as orthographic size makes one world unit cover one pixel. The height
    // is read once here, so set the screen first.
    Camera* MakeUiCamera() {
        SceneObject* o = SceneObject::Create("UICamera");
        o->node()->SetPosition({0, 0, -100});
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(float(Screen::height()) / 2);
        return cam;
    }
};

struct FitCase {
    int width, height;
    float k;
    Vector2 size;
};

TEST_F(CanvasTest, FitsTheDesignInsideTheScreen) {
    // The smaller ratio to the 1600 x 900 design wins. For 2400 x 1080 the ratios are 1.5 and 1.2,
    // so k is 1.2 and the size is 2400 / 1.2 = 2000 by 900.
    const FitCase cases[] = {{1600, 900, 1.0f, {1600, 900}},
                             {2400, 1080, 1.2f, {2000, 900}},
                             {2340, 1080, 1.2f, {1950, 900}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UseScreen(c.width, c.height);
        Camera* cam = MakeUiCamera();
        auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetWorldCamera(cam);
        canvas->Fit();
        EXPECT_NEAR(canvas->scaleFactor(), c.k, 1e-5f);
        ExpectNear(canvas->rectNode()->size(), c.size);

        // screen -> canvas local = (screen - S/2) / k, with and without a camera.
        const Vector2 screen{100, 50};
        const Vector2 expected = (screen - Vector2(float(c.width), float(c.height)) / 2) / c.k;
        ExpectNear(
            *RectUtility::ScreenPointToLocalPointInRectangle(*canvas->rectNode(), screen, cam),
            expected);
        canvas->SetWorldCamera(nullptr);
        canvas->Fit();
        ExpectNear(
            *RectUtility::ScreenPointToLocalPointInRectangle(*canvas->rectNode(), screen, nullptr),
            expected);
    }
}

TEST_F(CanvasTest, ACameraInsideItsCanvasStaysBehindItFrameAfterFrame) {
    UseScreen(1600, 900);
    auto* canvas = SceneObject::Create("UI")->AddComponent<Canvas>();
    Camera* cam = MakeUiCamera();
    cam->sceneObject()->SetParent(canvas->sceneObject(), true);
    canvas->SetWorldCamera(cam);
    // Moving the canvas would carry its child camera along, and a canvas that followed its camera
    // would then shift again each frame. Several frames let such a drift show.
    player.RunFrames(3);
    ExpectNear(canvas->rectNode()->position(), {0, 0, 0});
    ExpectNear(cam->node()->position(), {0, 0, -100});
    const Vector2 screen{100, 50};
    ExpectNear(*RectUtility::ScreenPointToLocalPointInRectangle(*canvas->rectNode(), screen, cam),
               screen - Vector2(800, 450));
}

// Reads the canvas size at its first frame.
class SizeReader : public Behaviour {
  public:
    Vector2 seen;

  protected:
    void OnStart() override { seen = sceneObject()->parent()->nodeAs<RectNode>()->size(); }
};

TEST_F(CanvasTest, ScreenChangesRefitAtTheStartOfTheNextFrame) {
    UseScreen(1600, 900);
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    player.Frame();
    Screen::SetResolution(2400, 1080);
    // Changing the resolution alone leaves the old size in place until a frame runs.
    ExpectNear(canvas->rectNode()->size(), {1600, 900});
    // Added after the change, so its OnStart falls in the coming frame and shows whether the refit
    // came first.
    auto* reader =
        MakeRect("reader", canvas->sceneObject())->sceneObject()->AddComponent<SizeReader>();
    player.Frame();
    ExpectNear(canvas->rectNode()->size(), {2000, 900});
    ExpectNear(reader->seen, {2000, 900});
}

TEST_F(CanvasTest, NestedCanvasesTakeTheirParentsOrderUnlessOverriding) {
    auto* root = SceneObject::Create("Root")->AddComponent<Canvas>();
    root->SetSortingOrder(5);
    SceneObject* panel = MakeRect("panel", root->sceneObject())->sceneObject();
    // The parent is a plain panel, so finding the parent canvas means looking further up than one
    // level.
    auto* nested = MakeRect("nested", panel)->sceneObject()->AddComponent<Canvas>();
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->parentCanvas(), root);
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_TRUE(root->isRootCanvas());
    // Its own order of 9 is stored but has no effect until overriding is switched on.
    EXPECT_EQ(nested->renderOrder(), 5);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->renderOrder(), 9);
}

}  // namespace
}  // namespace engine::test
