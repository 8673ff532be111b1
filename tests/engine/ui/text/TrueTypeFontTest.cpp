/*
 * Checks a TrueType face loaded from the DejaVu Sans file on the machine: how its measurements
 * follow size and style, and where TextGenerator places its glyphs. The fixture loads the font
 * anew for each test and skips the test when the file is absent, so only the rejection test, a
 * plain TEST, runs on every machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/TrueTypeFont.h"
#include "tests/engine/ui/text/TextTestUtil.h"

namespace engine {
namespace {

// Installed by fonts-dejavu-core.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TrueTypeFontTest : public testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests can use
        // font_ without a null check.
        if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << kFontPath << " is not installed";
        font_ = TrueTypeFont::FromBytes(ReadFile(kFontPath), "DejaVuSans");
        ASSERT_NE(font_, nullptr);
    }

    std::shared_ptr<const TrueTypeFont> font_;
};

TEST_F(TrueTypeFontTest, MeasuresGlyphsInProportionToSize) {
    EXPECT_EQ(font_->name(), "DejaVuSans");
    EXPECT_TRUE(font_->HasCharacter(U'A'));
    EXPECT_FALSE(font_->HasCharacter(0x10FFFD));

    const FontMetrics m16 = font_->GetMetrics(16.0f);
    EXPECT_GT(m16.ascent, 0.0f);
    EXPECT_LT(m16.descent, 0.0f);
    // descent is negative, so subtracting it adds its depth: the line height must cover the whole
    // span.
    EXPECT_GE(m16.lineHeight, m16.ascent - m16.descent);
    EXPECT_FLOAT_EQ(font_->GetMetrics(32.0f).ascent, 2.0f * m16.ascent);

    const CharacterInfo a = font_->GetCharacterInfo(U'A', 16.0f, FontStyle::Normal);
    EXPECT_TRUE(a.HasGlyph());
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_NEAR(a.minY, 0.0f, 0.01f);  // capitals sit on the baseline
    EXPECT_FLOAT_EQ(font_->GetCharacterInfo(U'A', 32.0f, FontStyle::Normal).advance,
                    2.0f * a.advance);
    // Bold widens the advance by a fixed 1 at this size; it does not scale it.
    EXPECT_FLOAT_EQ(font_->GetCharacterInfo(U'A', 16.0f, FontStyle::Bold).advance,
                    a.advance + 1.0f);

    const CharacterInfo blank = font_->GetCharacterInfo(U' ', 16.0f, FontStyle::Normal);
    EXPECT_FALSE(blank.HasGlyph());
    EXPECT_GT(blank.advance, 0.0f);
}

TEST_F(TrueTypeFontTest, LaysOutLikeAnyFont) {
    auto s = test::BuiltinSettings();
    s.font = font_;
    s.fontSize = 16;
    TextGenerator g;
    g.Populate("Ti j", s);
    // Four characters and one closing quad make 5 × 4 = 20 vertices. The space keeps a quad of its
    // own, which is why index 2 can be found collapsed below.
    ASSERT_EQ(g.vertices().size(), 5u * 4u);
    const float advanceT = font_->GetCharacterInfo(U'T', 16.0f, FontStyle::Normal).advance;
    // The left edge is x = −50, and the second cursor lies one 'T' further right.
    EXPECT_FLOAT_EQ(g.characters()[1].cursorPos.x, -50.0f + advanceT);
    EXPECT_TRUE(test::IsCollapsed(g, 2));
    // The baseline sits one ascent below the top; 'j' descends below it.
    const float baseline = 20.0f - font_->GetMetrics(16.0f).ascent;
    EXPECT_FLOAT_EQ(g.characters()[0].cursorPos.y, baseline);
    EXPECT_LT(test::QuadOf(g, 3)[3].y, baseline);
}

TEST(TrueTypeFont, RejectsBytesThatAreNoFont) {
    EXPECT_EQ(TrueTypeFont::FromBytes({}, "empty"), nullptr);
    EXPECT_EQ(TrueTypeFont::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk"),
              nullptr);
}

}  // namespace
}  // namespace engine
