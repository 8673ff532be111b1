// Utils on the UI: what is under the pointer and glyph widths.

#include <gtest/gtest.h>

#include "client/base/Utils.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/BuiltinFont.h"
#include "tests/engine/ui/UiTestScene.h"

namespace client {
namespace {

// Gives the tests a scene on a 1600 x 900 screen, so that the centre, where the target rect lies,
// is the point (800, 450).
class UtilsUi : public engine::test::UiTestScene {
  protected:
    void SetUp() override { UseScreen(1600, 900); }
};

TEST_F(UtilsUi, PointerOverUiTakesTheFirstTouchWhileTouchingElseTheMouse) {
    auto* canvas = engine::SceneObject::Create("canvas")->AddComponent<engine::Canvas>();
    MakeRect("Target", canvas->sceneObject(), {200, 200})
        ->sceneObject()
        ->AddComponent<engine::Image>();
    const engine::Vector2 centre{800, 450};
    const engine::Vector2 corner{10, 10};

    // Queued input counts once a frame has run, so a frame stands between every queue call and its
    // check.
    engine::Input::QueueMouseMove(centre);
    player.Frame();
    EXPECT_TRUE(Utils::IsPointerOverUIObject("Target"));
    EXPECT_FALSE(Utils::IsPointerOverUIObject("Targ"));    // the exact name only
    EXPECT_FALSE(Utils::IsPointerOverUIObject("canvas"));  // not a graphic

    // The mouse stays over the target while the finger goes down in the corner, so the two give
    // opposite answers and the check shows which one is asked.
    engine::Input::QueueTouchBegin(0, corner);
    player.Frame();
    EXPECT_FALSE(Utils::IsPointerOverUIObject("Target"));  // the touch, not the mouse
    engine::Input::QueueTouchMove(0, centre);
    player.Frame();
    EXPECT_TRUE(Utils::IsPointerOverUIObject("Target"));
}

TEST_F(UtilsUi, CharacterWidthAtTheTextsFontSize) {
    auto* text = MakeRect("label", nullptr)->sceneObject()->AddComponent<engine::Text>();
    text->SetFont(engine::BuiltinFont::Default());
    text->SetFontSize(20);
    EXPECT_FLOAT_EQ(Utils::GetCharacterWidth(text, std::nullopt), 10);  // "."
    // Two characters give the width of one: at size 20 a Chinese character takes the full 20 and a
    // Latin letter half of it, not 40 and 20.
    EXPECT_FLOAT_EQ(Utils::GetCharacterWidth(text, "中文"), 20);
    EXPECT_FLOAT_EQ(Utils::GetCharacterWidth(text, "ab"), 10);
    // A missing text measures as zero instead of failing.
    EXPECT_EQ(Utils::GetCharacterWidth(nullptr, "a"), 0);
}

}  // namespace
}  // namespace client
