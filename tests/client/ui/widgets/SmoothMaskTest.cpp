/*
 * Checks the soft-edged mask that hands materials to the graphics below it and writes its
 * rectangles into them. Build sets up an inactive mask with two images and a text, Enable
 * activates it and runs a frame, and Param reads back what was written to a child. Each child gets
 * the rectangles in its own normalized space, so the same mask gives different numbers for
 * children of different sizes.
 */
#include "client/ui/widgets/SmoothMask.h"

#include "client/resources/ResModuleUtility.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/widgets/ListsFixture.h"

namespace client::testing {
namespace {

// Compares with a tolerance, because fractions such as 0.9 and 0.1 are not exact in binary floats.
void ExpectNear(const engine::Vector4& a, const engine::Vector4& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
    EXPECT_NEAR(a.w, b.w, 1e-5f);
}

// A 200 x 100 mask at the canvas centre over images and a text; the
// canvas rectangle is the UI root (scale 1).
class SmoothMaskTest : public ListsFixture {
  protected:
    SmoothMaskTest() : imageShader("UI/MaskImage"), textShader("UI/MaskText") {}

    // withHandle decides whether the mask's parent carries the ResModuleUtility that the mask
    // needs in order to give out materials.
    SmoothMask* Build(bool withHandle) {
        if (withHandle) shop->AddComponent<ResModuleUtility>();
        maskRect = Rect("Mask", shop, {200, 100});
        // Kept inactive until Enable, so that the shaders, the canvas rectangle and the children
        // are all in place when the mask is first enabled.
        maskRect->sceneObject()->SetActive(false);
        mask = maskRect->sceneObject()->AddComponent<SmoothMask>();
        mask->imageMaskShader = &imageShader;
        mask->textMaskShader = &textShader;
        mask->m_CanvasRect = canvas->nodeAs<engine::RectNode>();
        same = Image("Same", {200, 100});
        tall = Image("Tall", {200, 200});
        text = Rect("Label", maskRect->sceneObject(), {200, 100})
                   ->sceneObject()
                   ->AddComponent<engine::Text>();
        return mask;
    }
    engine::Image* Image(const std::string& name, engine::Vector2 size) {
        return Rect(name, maskRect->sceneObject(), size)
            ->sceneObject()
            ->AddComponent<engine::Image>();
    }
    void Enable() {
        maskRect->sceneObject()->SetActive(true);
        player.Frame();
    }
    // Switches the mask off and on again, which makes it pick up children added since the last
    // enable.
    void Reenable() {
        maskRect->sceneObject()->SetActive(false);
        Enable();
    }
    static engine::Vector4 Param(const engine::Graphic* g, const char* name) {
        return g->customMaterial()->GetVector(name);
    }

    engine::Shader imageShader;
    engine::Shader textShader;
    engine::RectNode* maskRect = nullptr;
    SmoothMask* mask = nullptr;
    engine::Image* same = nullptr;
    engine::Image* tall = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(SmoothMaskTest, RectanglesAreWrittenInEachChildsNormalizedCoordinates) {
    Build(true);
    // Both inset vectors are ordered top, bottom, left, right, as are the rectangles written to
    // the material. Top is 1 - 10 / 100 = 0.9, bottom 20 / 100 = 0.2, left 20 / 200 = 0.1 and
    // right 1 - 40 / 200 = 0.8. The fade then moves each edge further in by 0.1.
    mask->m_OffsetRect = {10, 20, 20, 40};
    mask->m_SmoothRect = {10, 10, 20, 20};
    Enable();
    ASSERT_NE(same->customMaterial(), nullptr);
    EXPECT_EQ(same->customMaterial()->shaderName(), "UI/MaskImage");
    EXPECT_EQ(text->customMaterial()->shaderName(), "UI/MaskText");
    EXPECT_EQ(Param(same, "_MaskRect"), engine::Vector4(1, 0, 0, 1));
    // Insets over the child's height (100) and width (200), then the fade.
    ExpectNear(Param(same, "_OffsetRect"), {0.9f, 0.2f, 0.1f, 0.8f});
    ExpectNear(Param(same, "_SmoothRect"), {0.8f, 0.3f, 0.2f, 0.7f});
    // The corners are in canvas units, not normalized: half of 200 x 100 around the centre.
    EXPECT_EQ(Param(same, "_LeftTop"), engine::Vector4(-100, 50, 0, 0));
    EXPECT_EQ(Param(same, "_RightBottom"), engine::Vector4(100, -50, 0, 0));
    EXPECT_EQ(same->customMaterial()->GetFloat("_Type"), 1);
    // The child is twice as high as the mask and shares its centre, so the mask covers the band
    // from 0.25 to 0.75 of its height.
    const engine::Vector4 tallMask = Param(tall, "_MaskRect");
    EXPECT_FLOAT_EQ(tallMask.x, 0.75f);
    EXPECT_FLOAT_EQ(tallMask.y, 0.25f);
}

TEST_F(SmoothMaskTest, ZeroInsetsGiveThreeEqualRectangles) {
    Build(true);
    Enable();
    // Exact comparison works here because insets of zero leave the edges unchanged.
    EXPECT_EQ(Param(tall, "_OffsetRect"), Param(tall, "_MaskRect"));
    EXPECT_EQ(Param(tall, "_SmoothRect"), Param(tall, "_MaskRect"));
}

TEST_F(SmoothMaskTest, WithoutAHandleItLogsGivesNothingAndStillWrites) {
    Build(false);
    // Without the handle the mask makes no materials, but it still writes into one that a child
    // already has. It must be set before Enable, when the writing happens.
    engine::Material own("UI/Other");
    tall->SetMaterial(&own);
    Enable();
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "<SmoothMask> 缺少资源管理器ResModuleUtility, 名称：Mask"),
              1);
    EXPECT_EQ(same->customMaterial(), nullptr);
    EXPECT_FLOAT_EQ(own.GetVector("_MaskRect").x, 0.75f);
}

TEST_F(SmoothMaskTest, MaterialsAreMadeOnceAndLaterChildrenWaitForTheNextEnable) {
    Build(true);
    Enable();
    engine::Material* textMaterial = text->customMaterial();
    engine::Material* imageMaterial = same->customMaterial();
    // Further frames must not replace a material that was already given out.
    player.RunFrames(3);
    EXPECT_EQ(same->customMaterial(), imageMaterial);

    engine::Image* later = Image("Later", {50, 50});
    player.Frame();
    // A running mask does not look for new children; this one stays without a material until the
    // mask is enabled again.
    EXPECT_EQ(later->customMaterial(), nullptr);
    Reenable();
    EXPECT_EQ(text->customMaterial(), textMaterial);
    EXPECT_EQ(same->customMaterial(), imageMaterial);
    ASSERT_NE(later->customMaterial(), nullptr);
    EXPECT_EQ(later->customMaterial()->shaderName(), "UI/MaskImage");
}

TEST_F(SmoothMaskTest, ChildrenKeepTheirMaterialsAfterTheMaskIsGone) {
    Build(true);
    Enable();
    engine::Material* imageMaterial = same->customMaterial();
    ASSERT_NE(imageMaterial, nullptr);
    // Destroys the component alone; its object and the children stay. The materials must therefore
    // not depend on the mask's lifetime, and reading the shader names afterwards uses them once it
    // is gone.
    engine::Object::DestroyImmediate(mask);
    player.Frame();
    ASSERT_EQ(same->customMaterial(), imageMaterial);
    EXPECT_EQ(same->customMaterial()->shaderName(), "UI/MaskImage");
    EXPECT_EQ(text->customMaterial()->shaderName(), "UI/MaskText");
}

}  // namespace
}  // namespace client::testing
