#include "../render/RenderTestScene.h"
#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TrueTypeFont.h"
#include "engine/ui/text/Utf8.h"

#include <fstream>

namespace engine::test {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Pixels of colour c inside [x0, x1) x [y0, y1); the rest of the screen is not looked at.
int Count(const Texture2D& image, Color32 c, int x0 = 0, int y0 = 0, int x1 = 1 << 20,
          int y1 = 1 << 20) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
            n += image.GetPixel(x, y) == c;
        }
    }
    return n;
}

class UiDrawingTest : public RenderTestScene {};

TEST_F(UiDrawingTest, PointFilteredTextureCoversExactlyItsRectangle) {
    // Rows bottom to top: red green / blue white.
    auto texture = SolidTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    texture->SetFilterMode(FilterMode::Point);
    Add<RawImage>(canvas->sceneObject(), "image", 10, 8, 20, 16)->SetTexture(texture.get());

    auto screen = Frame();
    EXPECT_EQ(Count(*screen, kRed, 10, 8, 20, 16), 10 * 8);
    EXPECT_EQ(Count(*screen, kGreen, 20, 8, 30, 16), 10 * 8);
    EXPECT_EQ(Count(*screen, kBlue, 10, 16, 20, 24), 10 * 8);
    EXPECT_EQ(Count(*screen, kWhite, 20, 16, 30, 24), 10 * 8);
    EXPECT_EQ(Count(*screen, kBlack), kWidth * kHeight - 20 * 16);
}

TEST_F(UiDrawingTest, HalfWhiteOverBlackBlendsToHalfGrey) {
    Add<Image>(canvas->sceneObject(), "black", 0, 0, kWidth, kHeight)->SetColor({0, 0, 0, 1});
    Add<Image>(canvas->sceneObject(), "veil", 0, 0, kWidth, kHeight)->SetColor({1, 1, 1, 0.5f});
    const Color32 p = Frame()->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_NEAR(p.b, 128, 1);
}

TEST_F(UiDrawingTest, TextureChangesAreUploadedAgain) {
    auto texture = SolidTexture(1, 1, {kRed});
    Add<RawImage>(canvas->sceneObject(), "image", 0, 0, 8, 8)->SetTexture(texture.get());
    EXPECT_EQ(Frame()->GetPixel(4, 4), kRed);
    texture->SetPixels({kBlue});
    EXPECT_EQ(Frame()->GetPixel(4, 4), kBlue);
}

TEST_F(UiDrawingTest, RectMaskAndNestedMasksClipTheirChildren) {
    // A scissor 20 x 20 at (4, 4); inside it a stencil mask 10 x 10 at (10, 10)
    // and in that one a second mask shifted right by 5: the child (a red
    // square over the whole screen) shows only where all three overlap.
    SceneObject* clip = Place(canvas->sceneObject(), "clip", 4, 4, 20, 20)->sceneObject();
    clip->AddComponent<RectMask2D>();
    Image* outer = Add<Image>(clip, "outer", 6, 6, 10, 10);
    outer->sceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Image* inner = Add<Image>(outer->sceneObject(), "inner", 5, 0, 10, 10);
    inner->sceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Image* child = Add<Image>(inner->sceneObject(), "child", -100, -100, 400, 400);
    child->SetColor({1, 0, 0, 1});
    // A sibling after the masks is not clipped by them.
    Add<Image>(canvas->sceneObject(), "after", 40, 30, 4, 4)->SetColor({0, 0, 1, 1});

    auto screen = Frame();
    // Outer covers x 10..20, inner x 15..25, the scissor x 4..24: red on x 15..20, y 10..20.
    EXPECT_EQ(Count(*screen, kRed), 5 * 10);
    EXPECT_EQ(Count(*screen, kRed, 15, 10, 20, 20), 5 * 10);
    EXPECT_EQ(Count(*screen, kBlue, 40, 30, 44, 34), 16);

    // Without the inner mask the outer one and the scissor decide: x 10..20.
    inner->sceneObject()->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(Count(*Frame(), kRed), 10 * 10);
    // Shown mask graphics draw themselves (white), clipped by the scissor.
    outer->sceneObject()->GetComponent<Mask>()->SetShowMaskGraphic(true);
    outer->SetColor({1, 1, 1, 1});
    child->SetMaskable(false);
    screen = Frame();
    EXPECT_EQ(Count(*screen, kWhite, 10, 10, 20, 20), 0);  // covered by the unclipped child
    EXPECT_EQ(Count(*screen, kRed), kWidth * kHeight - 16);
}

// Two cameras draw into one target, the second keeping what the first drew;
// each has a canvas whose mask covers one half of the view and whose child
// covers everything. Each child shows only in its own half, in a target with
// or without depth.
TEST_F(UiDrawingTest, MasksClipInEveryTargetAndCloseWithTheirCamera) {
    for (int depthBits : {0, 24}) {
        SCOPED_TRACE(depthBits);
        RenderTexture target(16, 8, depthBits, "target");
        auto cameraWithMask = [&](float depth, CameraClearFlags flags, float maskX, Color color) {
            auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(4);
            camera->SetTargetTexture(&target);
            camera->SetBackgroundColor({0, 0, 0, 1});
            camera->SetDepth(depth);
            camera->SetClearFlags(flags);
            camera->node()->SetPosition({0, 0, -10});
            auto* world = SceneObject::Create("World")->AddComponent<Canvas>();
            world->SetRenderMode(CanvasRenderMode::World);
            world->SetWorldCamera(camera);
            world->rectNode()->SetSizeDelta({0, 0});
            world->rectNode()->SetLocalScale({1, 1, 1});
            world->rectNode()->SetPosition({0, 0, 0});
            Image* mask = Add<Image>(world->sceneObject(), "mask", maskX, -4, 8, 8);
            mask->sceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
            Add<Image>(mask->sceneObject(), "child", -100, -100, 400, 400)->SetColor(color);
            return std::pair{camera->sceneObject(), world->sceneObject()};
        };
        auto [a, aCanvas] = cameraWithMask(0, CameraClearFlags::SolidColor, -8, {1, 0, 0, 1});
        auto [b, bCanvas] = cameraWithMask(1, CameraClearFlags::Nothing, 0, {0, 1, 0, 1});

        player.Frame();
        renderer().SetTarget(&target);
        Texture2D pixels("pixels", 16, 8);
        ASSERT_TRUE(renderer().ReadPixels(0, 0, pixels));
        EXPECT_EQ(Count(pixels, kRed, 0, 0, 8, 8), 8 * 8);
        EXPECT_EQ(Count(pixels, kGreen, 8, 0, 16, 8), 8 * 8);
        for (SceneObject* o : {a, aCanvas, b, bCanvas}) SceneObject::Destroy(o);
        player.Frame();
    }
}

TEST_F(UiDrawingTest, OverlappingImagesSwapWhenSortingOrderSwaps) {
    auto group = [&](const char* name, Color c) {
        Image* image = Add<Image>(canvas->sceneObject(), name, 10, 10, 20, 20);
        image->SetColor(c);
        return image->sceneObject()->AddComponent<SortingGroup>();
    };
    SortingGroup* red = group("red", {1, 0, 0, 1});
    SortingGroup* green = group("green", {0, 1, 0, 1});
    red->SetSortingOrder(1);
    EXPECT_EQ(Frame()->GetPixel(20, 20), kRed);
    red->SetSortingOrder(0);
    green->SetSortingOrder(-1);
    EXPECT_EQ(Frame()->GetPixel(20, 20), kRed);
    green->SetSortingOrder(2);
    EXPECT_EQ(Frame()->GetPixel(20, 20), kGreen);
}

TEST_F(UiDrawingTest, OneAtlasAndMaterialDrawInOneBatchUntilAnotherTextureComesBetween) {
    auto atlas = SolidTexture(4, 4, std::vector<Color32>(16, kWhite));
    auto other = SolidTexture(1, 1, {kRed});
    std::vector<RawImage*> images;
    for (int i = 0; i < 1000; ++i) {
        images.push_back(Add<RawImage>(canvas->sceneObject(), "i" + std::to_string(i),
                                       float(i % 60), float(i % 40), 4, 4));
        images.back()->SetTexture(atlas.get());
    }
    auto& log = renderer().log();
    log.SetRecording(true);
    player.Frame();
    auto draws = log.OfKind(RenderCommandKind::Draw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].graphicCount, 1000);
    EXPECT_EQ(draws[0].vertexCount, 4000);
    EXPECT_EQ(draws[0].source, "solid");

    images[600]->SetTexture(other.get());
    log.Clear();
    player.Frame();
    draws = log.OfKind(RenderCommandKind::Draw);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].graphicCount, 600);
    EXPECT_EQ(draws[1].graphicCount, 1);
    EXPECT_EQ(draws[2].graphicCount, 399);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class UiTextDrawingTest : public RenderTestScene {
  protected:
    // The CJK face the package build copies (scripts/setup.sh installs it).
    static std::shared_ptr<const Font> CjkFace() {
        std::ifstream in("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return TrueTypeFont::FromBytes(std::move(bytes), "wqy");
    }
    UiCanvasDrawer& drawer() { return *static_cast<UiCanvasDrawer*>(rendering->contentDrawer()); }

    // Lit pixels inside and outside the rectangle [x0, x1) x [y0, y1).
    static std::pair<int, int> Lit(const Texture2D& screen, int x0, int y0, int x1, int y1) {
        int inside = 0, outside = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.GetPixel(x, y).r < 32) continue;
                (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
            }
        }
        return {inside, outside};
    }
};

TEST_F(UiTextDrawingTest, ChineseGlyphsAreDrawnInsideTheLineAndSharedAcrossTexts) {
    auto face = CjkFace();
    ASSERT_TRUE(face);
    Text* line = Add<Text>(canvas->sceneObject(), "line", 4, 24, 56, 20);
    line->SetFont(face);
    line->SetFontSize(14);
    line->SetText("资源更新");
    auto screen = Frame();
    const auto [inside, outside] = Lit(*screen, 4, 24, 60, 44);
    EXPECT_EQ(outside, 0);
    // Real glyphs: strokes cover part of the line, not whole boxes, and more than nothing.
    EXPECT_GT(inside, 60);
    EXPECT_LT(inside, 4 * 14 * 14 * 3 / 4);
    ASSERT_EQ(drawer().glyphAtlas().pageCount(), 1);

    // An empty line draws nothing; a second text of the same glyphs takes no more room.
    line->SetText("");
    EXPECT_EQ(Lit(*Frame(), 0, 0, 0, 0).second, 0);
    Text* again = Add<Text>(canvas->sceneObject(), "again", 4, 0, 56, 20);
    again->SetFont(face);
    again->SetFontSize(14);
    again->SetText("更新资源");
    line->SetText("资源更新");
    const Texture2D& page = drawer().glyphAtlas().page(0);
    const auto version = page.pixelsVersion();
    Frame();
    EXPECT_EQ(drawer().glyphAtlas().pageCount(), 1);
    EXPECT_EQ(page.pixelsVersion(), version);
}

TEST_F(UiTextDrawingTest, FullAtlasPagesGrowThenAnotherIsAdded) {
    auto face = CjkFace();
    ASSERT_TRUE(face);
    Text* text = Add<Text>(canvas->sceneObject(), "text", 0, 0, 64, 48);
    text->SetFont(face);
    text->SetFontSize(40);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Glyphs of about 40 x 40 texels: a 1024 page holds fewer than 600 of them.
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 700; ++c) many += c;
    text->SetText(EncodeUtf8(many));
    Frame();
    ASSERT_EQ(drawer().glyphAtlas().pageCount(), 2);
    EXPECT_EQ(drawer().glyphAtlas().page(0).width(), GlyphAtlas::kMaxSide);
    EXPECT_GT(drawer().glyphAtlas().page(1).width(), GlyphAtlas::kFirstSide);  // it grew too
}

TEST_F(UiTextDrawingTest, BuiltinFaceDrawsGlyphBoxesInsideTheRectangle) {
    Text* text = Add<Text>(canvas->sceneObject(), "text", 8, 8, 40, 20);
    text->SetText("ab c");
    text->SetFontSize(10);
    auto screen = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (screen->GetPixel(x, y) == Color32(0, 0, 0, 255)) continue;
            (x >= 8 && x < 48 && y >= 8 && y < 28 ? inside : outside)++;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 3 * 5 * 8);  // three glyph boxes of 5 x 10 less rounding
}

}  // namespace
}  // namespace engine::test
