#include "../render/RenderTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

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

class UiTextDrawingTest : public RenderTestScene {};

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
