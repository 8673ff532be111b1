/*
 * Checks the vertices that shadow and outline effects add to an image, and the colours a gradient
 * gives between its keys. The mesh tests take the vertex stream of the plain image, add an effect,
 * rebuild, and compare the longer stream block by block with the plain one.
 */
#include "UiTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

namespace engine::test {
namespace {

class MeshEffectTest : public UiTestScene {
  protected:
    // Must be declared before the image, whose initialiser uses it as parent.
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    Image* image =
        MakeRect("image", canvas->sceneObject(), {20, 10})->sceneObject()->AddComponent<Image>();

    // Rebuilds on each call, so effects added or disabled since the last call show in the result
    // without running a frame.
    std::vector<UIVertex> Stream() {
        image->Rebuild();
        return image->mesh().GetUIVertexStream();
    }
};

TEST_F(MeshEffectTest, ShadowDrawsTheOffsetCopyFirst) {
    const auto plain = Stream();
    auto* shadow = image->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({2, -3});
    shadow->SetEffectColor(Color(0, 0, 1, 0.5f));
    const auto s = Stream();
    ASSERT_EQ(s.size(), 2 * plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        ExpectNear(s[i].position, plain[i].position + Vector3(2, -3, 0));
        // Half of 255 is 127.5, which is expected to round up to 128.
        EXPECT_EQ(s[i].color, Color32(0, 0, 255, 128));
        EXPECT_EQ(s[plain.size() + i], plain[i]);
    }
    shadow->SetEnabled(false);
    EXPECT_EQ(Stream().size(), plain.size());
}

TEST_F(MeshEffectTest, OutlineCopiesInOrderThenTheGraphicOnTop) {
    const auto plain = Stream();
    const size_t n = plain.size();
    auto* outline = image->sceneObject()->AddComponent<Outline>();
    outline->SetEffectDistance({1, 2});
    const auto s = Stream();
    ASSERT_EQ(s.size(), 5 * n);
    const Vector3 offsets[4] = {{1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0}};
    for (size_t block = 0; block < 4; ++block) {
        SCOPED_TRACE(block);
        ExpectNear(s[block * n].position, plain[0].position + offsets[block]);
        EXPECT_EQ(s[block * n].color.a, 128);
    }
    // The untouched graphic is the fifth block, after the four copies, so it is drawn over them.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(s[4 * n + i], plain[i]);
}

TEST_F(MeshEffectTest, EffectsRunInComponentOrder) {
    image->sceneObject()->AddComponent<Outline>();
    image->sceneObject()->AddComponent<Shadow>();
    // The image's quad is 6 vertices; the outline makes 5 blocks of it and the shadow doubles
    // those, giving 60.
    EXPECT_EQ(Stream().size(), 6u * 5 * 2);  // the shadow copies the outlined mesh
}

TEST(GradientTest, BlendsBetweenKeys) {
    Gradient g;
    g.colorKeys = {{Color::red, 0}, {Color::blue, 1}};
    g.alphaKeys = {{1, 0}, {0, 1}};
    const Color mid = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);
    // Fixed mode does not mix: a time of 0.25 lies past the red key at 0, so it takes the whole
    // colour of the next key, blue.
    g.mode = Gradient::Mode::Fixed;
    EXPECT_EQ(g.Evaluate(0.25f).b, 1);
}

}  // namespace
}  // namespace engine::test
