/*
 * Exercises the smaller image widgets one by one: progress bars, a cover with a hole, a smoothed
 * raw image, a polygon hit area, a material switcher, a wave picture and a scrolling text line.
 * Each test builds its rectangles on the scene's canvas, sets public fields and calls the widget
 * directly, so most expected values can be worked out by hand from the sizes given. Hit tests turn
 * local points into screen points first. The wave and the scrolling text also depend on time and
 * advance it by whole frames, 64 to the second.
 */
#include <cmath>
#include <limits>

#include "client/ui/widgets/UIAmplitude.h"
#include "client/ui/widgets/UIImageExtend.h"
#include "client/ui/widgets/UIProgress.h"
#include "client/ui/widgets/UIRawImage.h"
#include "client/ui/widgets/UIRaycast.h"
#include "client/ui/widgets/UIScrollText.h"
#include "client/ui/widgets/UISwitchMat.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectUtility.h"
#include "tests/client/ui/widgets/TextWidgetScene.h"

namespace client::testing {
namespace {

using engine::Vector2;

class ImageWidgetsTest : public TextWidgetScene {
  protected:
    // The component goes on a fresh rectangle of the given size, placed on the canvas unless a
    // parent is named.
    template <class T>
    T* Add(const std::string& name, Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::RectNode* r = MakeRect(name, parent ? parent : canvas->sceneObject(), size);
        return r->sceneObject()->AddComponent<T>();
    }
    // The screen point of a local point of a rectangle on the overlay canvas.
    static Vector2 Screen(engine::RectNode& r, Vector2 local) {
        return engine::RectUtility::WorldToScreenPoint(nullptr,
                                                       r.TransformPoint({local.x, local.y, 0}));
    }
    engine::ConsoleCapture console;
};

TEST_F(ImageWidgetsTest, ProgressClampsAndTakesNonNumbersAsEmpty) {
    auto* bar = Add<engine::Image>("bar", {200, 20});
    auto* progress = bar->sceneObject()->AddComponent<UIProgress>();
    progress->progress = bar;
    progress->SetValue(1.7);
    EXPECT_EQ(bar->fillAmount(), 1);
    // A NaN compares false with both limits, so a plain clamp would let it through; it has to be
    // caught separately and counts as empty.
    progress->SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(bar->fillAmount(), 0);
    progress->mode = UIProgress::ProgressMode::ExpandHorizon;
    // A quarter of 200 is 50. If the bar measured itself against its current width, the full value
    // set next would leave it at 50 instead of 200.
    progress->SetValue(0.25);
    EXPECT_FLOAT_EQ(bar->rectNode()->size().x, 50);
    progress->SetValue(1);  // from the width remembered first
    EXPECT_FLOAT_EQ(bar->rectNode()->size().x, 200);
    progress->mode = UIProgress::ProgressMode::Scale;
    // The negative value is clamped to 0 before it becomes the horizontal scale, so the bar is not
    // mirrored.
    progress->SetValue(-3);
    EXPECT_EQ(bar->node()->localScale().x, 0);
}

TEST_F(ImageWidgetsTest, ImageExtendRefusesHitsOverItsHoleOnly) {
    auto* cover = Add<UIImageExtend>("cover", {400, 300});
    engine::RectNode* hole = MakeRect("hole", cover->sceneObject(), {100, 60});
    // Centred on (50, 0) with a size of 100 by 60, the hole covers x from 0 to 100 and y from -30
    // to 30. The point (99, 29) is therefore just inside it and (101, 0) just outside.
    hole->SetAnchoredPosition({50, 0});
    engine::RectNode& r = *cover->rectNode();
    // With no hole set yet, the same point that is refused later still hits the cover.
    EXPECT_TRUE(cover->Raycast(Screen(r, {50, 0}), nullptr));
    cover->SetRect(hole);
    EXPECT_FALSE(cover->Raycast(Screen(r, {50, 0}), nullptr));
    EXPECT_FALSE(cover->Raycast(Screen(r, {99, 29}), nullptr));
    EXPECT_TRUE(cover->Raycast(Screen(r, {101, 0}), nullptr));
    EXPECT_TRUE(cover->Raycast(Screen(r, {-150, 100}), nullptr));
}

TEST_F(ImageWidgetsTest, SmoothRawImageWritesItsWindowRectangle) {
    engine::Shader smooth("UI/Smooth");
    auto* window = MakeRect("window", canvas->sceneObject(), {200, 100});
    auto* raw = Add<UIRawImage>("raw", {50, 20}, window->sceneObject());
    // Half of 50 by 20 taken from the centre (30, 10) gives the lower left corner (5, 0) used in
    // the sum below.
    raw->rectNode()->SetAnchoredPosition({30, 10});
    raw->_smoothShader = &smooth;
    raw->SetSmoothUV();  // makes the material first
    ASSERT_NE(raw->smoothMaterial(), nullptr);
    // The window is still unset, and now that the material exists the call gets far enough to
    // report it. The list compared below has one entry, so the first call logged nothing.
    raw->SetSmoothUV();
    EXPECT_EQ(console.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"raw:未设置透视层！"}));
    raw->_smoothTrans = window;
    raw->_directionType = UIRawImage::DirectionType::LeftToRight;
    raw->SetSmoothUV();
    // Corners (5, 0) in the window's (-100, -50): ((5 + 100) / 200, 50 / 100, 50 / 200, 20 / 100).
    const engine::Rect uv = raw->uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.525f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.2f);
    // The shader receives the same four numbers as the image's UV rectangle, so both describe one
    // part of the window.
    EXPECT_EQ(raw->smoothMaterial()->GetVector("_rectInfo"),
              engine::Vector4(0.525f, 0.5f, 0.25f, 0.2f));
    EXPECT_EQ(raw->smoothMaterial()->GetInt("_directType"), 0);
}

TEST_F(ImageWidgetsTest, PolygonHitAreaUsesTheEvenOddRule) {
    auto* area = Add<UIPolygonRaycast>("area", {200, 200});
    auto* polygon = area->sceneObject()->AddComponent<engine::PolygonCollider2D>();
    engine::RectNode& r = *area->rectNode();
    // An L: the lower bar and the left column.
    polygon->points = {{-100, -100}, {100, -100}, {100, -50}, {-50, -50}, {-50, 100}, {-100, 100}};
    struct Case {
        Vector2 at;
        bool hit;
    };
    // By even-odd counting, a ray going right from (0, -75) crosses one edge, at x = 100, so the
    // point is in; from (50, 50) it crosses none. The points (-40, -40) and (99, -99) test close
    // to the inner and the outer corner.
    for (const Case& c : std::vector<Case>{{{0, -75}, true},
                                           {{-75, 75}, true},
                                           {{50, 50}, false},
                                           {{-40, -40}, false},
                                           {{99, -99}, true}}) {
        EXPECT_EQ(area->Raycast(Screen(r, c.at), nullptr), c.hit) << c.at.x << "," << c.at.y;
    }
    // A pentagram drawn in one stroke: the points are in, the centre is out.
    polygon->points.clear();
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees from the top visit 90, 234, 18, 162 and 306 degrees, so each edge
        // skips a corner and the outline crosses itself.
        const float a = float(M_PI / 2 + k * 4 * M_PI / 5);
        polygon->points.push_back({90 * std::cos(a), 90 * std::sin(a)});
    }
    EXPECT_TRUE(area->Raycast(Screen(r, {0, 80}), nullptr));
    // A ray going right from the centre crosses two edges, at about x = 29 and x = 47; an even
    // count means outside, although the outline runs round this point.
    EXPECT_FALSE(area->Raycast(Screen(r, {0, 0}), nullptr));
    // The lowest corners lie at 90 * sin(234°), about -73, so this point is below the whole
    // figure.
    EXPECT_FALSE(area->Raycast(Screen(r, {0, -85}), nullptr));
    area->Rebuild();
    EXPECT_EQ(area->mesh().currentVertCount(), 0u);  // draws nothing
}

TEST_F(ImageWidgetsTest, SwitchMatSkipsItsIgnoreList) {
    engine::Material from("UI/Default", "from"), to("UI/Default", "to");
    auto* panel = Add<engine::Image>("panel", {100, 100});
    auto* icon = Add<engine::Image>("icon", {10, 10}, panel->sceneObject());
    auto* kept = Add<engine::Image>("kept", {10, 10}, panel->sceneObject());
    auto* switcher = panel->sceneObject()->AddComponent<UISwitchMat>();
    switcher->fromMat = &from;
    switcher->toMat = &to;
    switcher->ignoreGraphics = {kept};
    switcher->SwitchMaterial(true);
    EXPECT_EQ(panel->customMaterial(), &to);
    EXPECT_EQ(icon->customMaterial(), &to);
    EXPECT_EQ(kept->customMaterial(), nullptr);
    // Switching back assigns fromMat; it does not restore what a graphic had before, which for the
    // icon was no custom material.
    switcher->SwitchMaterial(false);
    EXPECT_EQ(icon->customMaterial(), &from);
}

TEST_F(ImageWidgetsTest, WaveRowsFollowTheFormulaAndThePhaseCarriesOn) {
    engine::Texture2D picture("water", 8, 8);
    // An alpha of 200 rather than 255 makes it visible below that the white outline takes over the
    // picture's alpha.
    picture.SetPixels(std::vector<engine::Color32>(64, engine::Color32(255, 0, 0, 200)));
    picture.SetFilterMode(engine::FilterMode::Point);
    auto* raw = Add<engine::RawImage>("wave", {8, 8});
    auto* wave = raw->sceneObject()->AddComponent<UIAmplitude>();
    wave->CurRawImage = raw;
    wave->ShowTexture = &picture;
    wave->HPrecent = 0.5f;
    wave->CurSwingPrecent = 0.25f;
    wave->CurSwingCycle = 0.5f;
    wave->CurXiangWei = 0.5f;
    wave->AnimTime = 1;
    wave->outlineWidth = 1;
    wave->outlineColor = engine::Color::white;
    wave->InitData();
    wave->DrawBoDongAnim();
    ASSERT_EQ(raw->texture(), wave->workTexture());
    EXPECT_EQ(wave->amplitude(), 2);
    const engine::Texture2D& t = *wave->workTexture();
    EXPECT_EQ(t.filterMode(), engine::FilterMode::Point);  // sampled like the picture
    for (int i : {0, 3, 6}) {
        SCOPED_TRACE(i);
        // With a middle row of 4 and an amplitude of 2, column 0 gives 0 + 4 - 1 = 3, column 3
        // gives 2 + 3 = 5 and column 6 gives 0 + 3 = 3. Rows r and r + 1 are outline, rows below
        // keep the picture and rows above are transparent.
        const int r = std::clamp(int(std::lround(std::sin(0.5 * i) * 2)) + 4 - 1, 0, 7);
        if (r > 0) EXPECT_EQ(t.GetPixel(i, r - 1), engine::Color32(255, 0, 0, 200));
        EXPECT_EQ(t.GetPixel(i, r), engine::Color32(255, 255, 255, 200));
        EXPECT_EQ(t.GetPixel(i, r + 1), engine::Color32(255, 255, 255, 200));
        for (int y = r + 2; y < 8; ++y) EXPECT_EQ(t.GetPixel(i, y).a, 0);
    }
    EXPECT_EQ(picture.GetPixel(0, 7).a, 200);  // the source is left alone
    player.RunFrames(96);                      // 1.5 s of loops of 1 s moving the phase by 4
    // 1.5 loops of 4 make 6; a phase that started afresh with each loop would be near 2.
    EXPECT_NEAR(wave->phase(), 6, 0.1);
}

TEST_F(ImageWidgetsTest, ScrollTextMovesItsOverflowBetweenPauses) {
    engine::RectNode* maskRect = MakeRect("mask", canvas->sceneObject(), {100, 30});
    auto* label = Add<UIText>("line", {10, 30}, maskRect->sceneObject());
    label->fontIndex.clear();
    label->SetFontSize(20);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // The fitter makes the label as wide as its text, and that width is what gets compared with
    // the mask's 100.
    label->sceneObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    label->rectNode()->SetAnchoredPosition({7, 3});  // as designed
    auto* scroll = maskRect->sceneObject()->AddComponent<UIScrollText>();
    scroll->mask = maskRect;
    scroll->text = label;
    player.Frame();
    auto x = [&] { return label->rectNode()->anchoredPosition().x; };

    scroll->SetTextStr("short");  // 50 wide in 100
    EXPECT_FALSE(scroll->scrolling());
    player.RunFrames(64 * 3);
    EXPECT_EQ(label->rectNode()->anchoredPosition(), engine::Vector2(7, 3));  // never moves
    scroll->SetTextStr(std::string(22, 'x'));                                 // 220 wide in 100
    // At 10 units a character, 22 characters are 220 wide, and 220 - 100 leaves 120 to scroll.
    EXPECT_FLOAT_EQ(scroll->overflow(), 120);
    ASSERT_TRUE(scroll->scrolling());
    player.RunFrames(30);  // within the first pause
    // A scrolling line starts from 0 and not from its designed 7.
    EXPECT_EQ(x(), 0);
    player.RunFrames(2 + 64 * 6);  // half way: 0.5 s + 6 s
    // The line covers 60 of its 120 units in 6 seconds, which is 10 units a second.
    EXPECT_NEAR(x(), -60, 1);
    player.RunFrames(64 * 6 + 16);  // at the end and into the second pause
    EXPECT_NEAR(x(), -120, 1e-3);

    player.RunFrames(32 + 100);  // back at the start, moving again
    // The exact position is not predicted, only kept, so that the disabled widget can be compared
    // with it.
    const float moving = x();
    EXPECT_LT(moving, 0);
    scroll->SetEnabled(false);
    player.RunFrames(64);
    EXPECT_EQ(x(), moving);  // paused
    // Enabling restarts the scroll instead of resuming it, so the line jumps back to 0.
    scroll->SetEnabled(true);
    player.Frame();
    EXPECT_NEAR(x(), 0, 1e-3);  // from the beginning
}

}  // namespace
}  // namespace client::testing
