#include "engine/ui/Text.h"

#include "UiTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine::test {
namespace {

class TextTest : public UiTestScene {
  protected:
    Canvas* canvas = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        UseScreen(1600, 900);
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        label = MakeRect("label", canvas->sceneObject(), {200, 100})
                    ->sceneObject()
                    ->AddComponent<Text>();
        label->SetFontSize(20);  // built-in face: advance 10, ascent 16, descent -4
    }
};

TEST_F(TextTest, OneQuadPerCharacterPlusOne) {
    label->SetText("a<b>b</b>\nc");  // 11 characters, markup and the break included
    label->Rebuild();
    const auto& mesh = label->mesh();
    EXPECT_EQ(mesh.currentVertCount(), 4u * 12);
    EXPECT_EQ(mesh.currentIndexCount(), 6u * 12);

    // 'a' at the upper left of a 200 x 100 rectangle centred on its pivot.
    ExpectNear(mesh.GetVertex(0).position, {-100, 50, 0});
    ExpectNear(mesh.GetVertex(2).position, {-90, 30, 0});
    // The tag '<' draws nothing: its quad is collapsed to a point.
    const Vector3 tag = mesh.GetVertex(4).position;
    for (size_t k = 5; k < 8; ++k) ExpectNear(mesh.GetVertex(k).position, tag);
}

TEST_F(TextTest, PreferredSizesAndAdvanceInCanvasUnits) {
    label->SetText("abcd");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 20);

    UseScreen(2400, 1080);  // canvas scale 1.2: measured at 24 pixels, same units
    canvas->Fit();
    EXPECT_NEAR(label->pixelsPerUnit(), 1.2f, 1e-6f);
    EXPECT_NEAR(label->CharacterAdvance('a'), 10, 1e-4f);
    EXPECT_NEAR(label->preferredWidth(), 40, 1e-4f);
}

TEST_F(TextTest, FitterResizesWhenTheTextChanges) {
    auto* fitter = label->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    label->SetText("abc");
    player.Frame();
    EXPECT_FLOAT_EQ(label->rectNode()->size().x, 30);
    label->SetText("abcdefgh");
    player.Frame();
    EXPECT_FLOAT_EQ(label->rectNode()->size().x, 80);
    EXPECT_EQ(label->mesh().currentVertCount(), 4u * 9);  // rebuilt for the new size
}

}  // namespace
}  // namespace engine::test
