/*
 * Renders small scenes and checks the resulting pixels, for a grey-out shader and for an outlined
 * title. The first test draws a four-colour texture through the shader and compares each block
 * with a luminance computed on the CPU. The second counts pixels by colour, which shows the
 * outline's size and draw order without a stored reference image.
 */
#include <cmath>
#include <fstream>
#include <iterator>

#include "client/ui/widgets/OutLineEx.h"
#include "client/ui/widgets/UIText.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/render/RenderTestScene.h"

namespace client::testing {
namespace {

using engine::Color32;

class TextPixelsTest : public engine::test::RenderTestScene {
  protected:
    // The demo's grey shader, live while the test holds it.
    static std::unique_ptr<engine::Shader> GrayShader() {
        // Read in binary mode so the shader's bytes arrive unchanged. The callback passed below
        // returns null for whatever name it is given.
        std::ifstream in(
            std::string(GC_SOURCE_DIR) + "/content/demo/Assets/Res/Shader/UI-SpriteGray.shader",
            std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        auto shader = engine::Shader::FromPayload(
            "UI-SpriteGray", bytes, [](std::string_view) { return nullptr; }, error);
        EXPECT_TRUE(shader) << error;
        return shader;
    }
};

TEST_F(TextPixelsTest, GreyOutGivesEveryPixelItsLuminance) {
    const std::vector<Color32> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 120, 40}};
    auto texture = SolidTexture(2, 2, colours);
    // Point filtering keeps each texel a flat block, so a sample from its middle has no share of
    // its neighbours.
    texture->SetFilterMode(engine::FilterMode::Point);
    auto shader = GrayShader();
    ASSERT_TRUE(shader);
    // The material refers to its shader by name, so the shader loaded above has to exist first and
    // stay in scope while frames are drawn.
    engine::Material grey("UI/SpriteGray", "grey");
    auto* image = Add<engine::RawImage>(canvas->sceneObject(), "picture", 0, 0, 32, 32);
    image->SetTexture(texture.get());
    image->SetMaterial(&grey);
    auto screen = Frame();
    // Texel (i % 2, i / 2) covers the 16 x 16 block at (16 (i % 2), 16 (i / 2)).
    for (size_t i = 0; i < colours.size(); ++i) {
        const Color32 c = colours[i];
        // For (200, 120, 40) this is 59.8 + 70.44 + 4.56 = 134.8, rounded to 135. The tolerance of
        // 2 leaves room for rounding in the shader, while the three channels must match exactly.
        const int y = int(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
        const Color32 p = screen->GetPixel(int(i % 2) * 16 + 8, int(i / 2) * 16 + 8);
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.r, y, 2);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }
    // Without the material the same texel shows its own colour again.
    image->SetMaterial(nullptr);
    EXPECT_EQ(Frame()->GetPixel(8, 8), Color32(255, 0, 0));
}

TEST_F(TextPixelsTest, OutlinedTitleHasOutlineColouredPixelsAroundItsGlyphs) {
    // Built-in face, size 16: "I" fills x 0..8, y -3.2..12.8 about the baseline.
    auto* title = Add<UIText>(canvas->sceneObject(), "title", 20, 10, 30, 30);
    title->fontIndex.clear();
    title->SetFontSize(16);
    title->SetColor(engine::Color::white);
    title->SetBase("I");
    auto* outline = title->sceneObject()->AddComponent<OutLineEx>();
    outline->type = OutLineEx::OutLineType::OutLine8;
    outline->SetEffectColor(engine::Color::red);
    // Copies shifted by 2 in each direction widen the 8 x 16 glyph box to 12 x 20 in total.
    outline->SetEffectDistance({2, 2});
    outline->SetUseGraphicAlpha(false);
    auto screen = Frame();
    int white = 0, red = 0, other = 0;
    int minRedX = 99, maxRedX = -1, minWhiteX = 99, maxWhiteX = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color32 p = screen->GetPixel(x, y);
            if (p == Color32(255, 255, 255)) {
                ++white;
                minWhiteX = std::min(minWhiteX, x);
                maxWhiteX = std::max(maxWhiteX, x);
            } else if (p == Color32(255, 0, 0)) {
                ++red;
                minRedX = std::min(minRedX, x);
                maxRedX = std::max(maxRedX, x);
            } else if (p != Color32(0, 0, 0)) {
                ++other;
            }
        }
    }
    // All 128 glyph pixels are white, so no outline copy was drawn over them.
    EXPECT_EQ(white, 8 * 16);  // the glyph box, drawn last
    EXPECT_EQ(minRedX, minWhiteX - 2);
    EXPECT_EQ(maxRedX, maxWhiteX + 2);
    // 240 - 128 = 112 pixels, which holds only if the ring has no gaps at its corners or sides.
    EXPECT_EQ(red, 12 * 20 - 8 * 16);  // the ring two pixels wide around it
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace client::testing
