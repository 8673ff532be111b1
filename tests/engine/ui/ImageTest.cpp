/*
 * Checks the mesh an image builds for each of its types, and the sizes it reports to layout. The
 * fixture holds one 200 x 100 image on a canvas; a test changes its settings, rebuilds it and
 * compares vertices in local units around the centre. Tests that depend on layout run a player
 * frame instead.
 */
#include "engine/ui/Image.h"

#include "UiTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RawImage.h"

namespace engine::test {
namespace {

class ImageTest : public UiTestScene {
  protected:
    Texture texture{"atlas", 200, 100};
    // The sprite covers the left half of the texture. Its borders are 10 left, 20 bottom, 30 right
    // and 40 top. It refers to the texture, so the texture has to be declared first; the members
    // below depend on each other in the same way.
    Sprite sprite{"icon", Ref<Texture>(&texture), [] {
                      SpriteDesc d;
                      d.rect = Rect(0, 0, 100, 100);
                      d.border = Vector4(10, 20, 30, 40);
                      return d;
                  }()};
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    RectNode* rect = MakeRect("image", canvas->sceneObject(), {200, 100});
    Image* image = rect->sceneObject()->AddComponent<Image>();

    // Rebuilds before reading, so the result reflects the settings made just before.
    std::vector<Vector3> Positions() {
        image->Rebuild();
        std::vector<Vector3> out;
        for (const auto& v : image->mesh().vertices()) out.push_back(v.position);
        return out;
    }
};

TEST_F(ImageTest, SimpleQuadIsTopLeftTopRightBottomRightBottomLeft) {
    image->SetSprite(&sprite);
    image->SetColor(Color::red);
    image->Rebuild();
    const auto& vh = image->mesh();
    ASSERT_EQ(vh.currentVertCount(), 4u);
    // Two triangles share the diagonal from the top left to the bottom right.
    EXPECT_EQ(vh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    ExpectNear(vh.vertices()[0].position, {-100, 50, 0});
    ExpectNear(vh.vertices()[2].position, {100, -50, 0});
    EXPECT_EQ(vh.vertices()[0].color, Color32(255, 0, 0, 255));
    // The sprite is the left half of the texture.
    ExpectNear(Vector2(vh.vertices()[1].uv0.x, vh.vertices()[1].uv0.y), {0.5f, 1});
}

TEST_F(ImageTest, ChangingTheTypeRelaysOutAFittedImage) {
    image->SetSprite(&sprite);
    auto* fitter = image->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    player.Frame();
    EXPECT_FLOAT_EQ(rect->size().x, 100);  // the sprite's width
    image->SetType(Image::Type::Sliced);
    // Changing the type has to mark the layout for an update by itself, since nothing else prompts
    // this second frame to resize the image.
    player.Frame();
    EXPECT_FLOAT_EQ(rect->size().x, 40);  // its left and right borders
}

TEST_F(ImageTest, SlicedKeepsBordersAndNativeSizeUsesPixels) {
    image->SetSprite(&sprite);
    image->SetType(Image::Type::Sliced);
    auto p = Positions();
    // Each cell has four vertices of its own: 9 * 4 = 36. Leaving out the centre below takes away
    // one cell, which makes 32.
    ASSERT_EQ(p.size(), 36u);  // nine cells
    // Column 0 is the left border, 10 wide; row 0 the bottom border, 20 high.
    ExpectNear(p[3], {-100, -50, 0});
    // The top right of the corner cell: -100 + 10 and -50 + 20.
    ExpectNear(p[1], {-90, -30, 0});
    image->SetFillCenter(false);
    EXPECT_EQ(Positions().size(), 32u);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 40);

    image->SetType(Image::Type::Simple);
    image->SetNativeSize();
    ExpectNear(rect->size(), {100, 100});
}

TEST_F(ImageTest, FillsTrimTheQuadOrFanFromTheCentre) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(1);  // from the right
    // A quarter of the 200 width is 50, kept at the right edge: x from 50 to 100.
    image->SetFillAmount(0.25f);
    auto p = Positions();
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(p[0], {50, 50, 0});
    ExpectNear(p[1], {100, 50, 0});

    // A quarter of a full turn from the top, clockwise: the top-right quadrant.
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(2);
    p = Positions();
    ASSERT_EQ(p.size(), 4u);  // centre, top middle, top-right corner, right middle
    ExpectNear(p[0], {0, 0, 0});
    ExpectNear(p[1], {0, 50, 0});
    ExpectNear(p[2], {100, 50, 0});
    ExpectNear(p[3], {100, 0, 0});

    image->SetFillMethod(Image::FillMethod::Radial90);
    image->SetFillOrigin(0);  // about the bottom-left corner, clockwise from the left edge
    image->SetFillAmount(0.5f);
    p = Positions();
    // Half of 90 degrees gives a single triangle: the bottom-left corner, where the sweep starts,
    // and the point it reaches.
    ASSERT_EQ(p.size(), 3u);
    ExpectNear(p[1], {-100, 50, 0});
    ExpectNear(p[2], {100, 50, 0});  // angles run in the unit square: 45 degrees is the corner
}

TEST_F(ImageTest, PreserveAspectShrinksAroundThePivot) {
    image->SetSprite(&sprite);  // square
    // A square sprite in a 200 x 100 rect is limited by the height, so the quad becomes 100 x 100
    // around the centre.
    image->SetPreserveAspect(true);
    auto p = Positions();
    ExpectNear(p[0], {-50, 50, 0});
    ExpectNear(p[2], {50, -50, 0});
}

TEST_F(ImageTest, RawImageMapsTheUvRect) {
    auto* raw = MakeRect("raw", canvas->sceneObject())->sceneObject()->AddComponent<RawImage>();
    raw->SetTexture(&texture);
    // The rect takes the right half and the lower half of the texture: 200 * 0.5 by 100 * 0.5
    // gives the native size of 100 x 50. The top-left vertex then maps to (0.5, 0.5) and the
    // bottom-right one to (1, 0).
    raw->SetUVRect(Rect(0.5f, 0, 0.5f, 0.5f));
    raw->SetNativeSize();
    ExpectNear(raw->rectNode()->size(), {100, 50});
    raw->Rebuild();
    const auto& v = raw->mesh().vertices();
    ExpectNear(Vector2(v[0].uv0.x, v[0].uv0.y), {0.5f, 0.5f});
    ExpectNear(Vector2(v[2].uv0.x, v[2].uv0.y), {1, 0});
}

}  // namespace
}  // namespace engine::test
