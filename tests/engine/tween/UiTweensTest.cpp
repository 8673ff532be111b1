/*
 * Checks that the UI shortcuts bring their properties to the requested end and stop when the UI
 * object is destroyed. The shortcuts are given no manager, so the tweens live in shared state that
 * the player's frames advance and that is reset before and after each test.
 */
#include "engine/tween/UiTweens.h"

#include "../ui/UiTestScene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"

namespace engine::test {
namespace {

class UiTweensTest : public UiTestScene {
  protected:
    void SetUp() override {
        TweenManager::Reset();
        // With 0.1 s per frame a 0.5 s tween needs five frames: two leave it midway, and the four
        // after that finish it with one to spare.
        player.SetSimulatedFrameTime(0.1);
        UseScreen(1600, 900);
        canvas = SceneObject::Create("canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { TweenManager::Reset(); }
    SceneObject* canvas = nullptr;
};

TEST_F(UiTweensTest, ShortcutsDriveTheirPropertyToTheEnd) {
    auto* image = MakeRect("image", canvas)->sceneObject()->AddComponent<Image>();
    image->SetFillAmount(0);
    auto* slider = MakeRect("slider", canvas)->sceneObject()->AddComponent<Slider>();
    // The range is widened first so that the target of 8 fits in it.
    slider->SetMaxValue(10);
    RectNode* moved = MakeRect("moved", canvas);
    moved->SetAnchoredPosition({10, 10});
    Image* view = MakeRect("view", canvas, {100, 100})->sceneObject()->AddComponent<Image>();
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    // Content of 400 in a view of 100 leaves 300 units to scroll. Without that slack a normalized
    // position would have no range to move in.
    scroll->SetContent(MakeRect("content", view->sceneObject(), {400, 400}));

    UiTweens::FillAmount(*image, 1, 0.5f);
    UiTweens::SliderValue(*slider, 8, 0.5f);
    UiTweens::GraphicColor(*image, Color(1, 0, 0, 0.5f), 0.5f);
    UiTweens::AnchoredPositionBy(*moved, {-120, 0}, 0.5f);
    UiTweens::NormalizedPosition(*scroll, {0.25f, 0.75f}, 0.5f);
    player.RunFrames(2);
    EXPECT_GT(slider->value(), 0);
    EXPECT_LT(slider->value(), 8);
    player.RunFrames(4);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    // The shortcut takes an offset: 10 - 120 = -110, with y unchanged.
    ExpectNear(moved->anchoredPosition(), {-110, 10});
    ExpectNear(scroll->normalizedPosition(), {0.25f, 0.75f});

    // The UI object is the target: destroying it ends its tween quietly.
    auto handle = UiTweens::AnchoredPosition(*moved, {0, 0}, 1);
    Object::Destroy(moved->sceneObject());
    player.RunFrames(2);
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace engine::test
