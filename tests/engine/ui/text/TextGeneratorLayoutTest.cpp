/*
 * Lays out short strings and compares the resulting quads, lines and cursors with exact positions.
 * The numbers rest on the test settings: a narrow character is 5 wide and a CJK one 10, a line is
 * 10 high with its baseline 8 below the top, and the rectangle is 100 × 40 with the pivot in its
 * middle. A code point has one quad of four vertices, followed by one for the end of the text, so
 * character i starts at vertex 4 × i. Two parameterised suites cover the anchors and the line
 * breaks.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/TextGenerator.h"
#include "tests/engine/ui/text/TextTestUtil.h"

namespace engine {
namespace {

using test::BuiltinSettings;
using test::IsCollapsed;
using test::LineStarts;
using test::QuadOf;

TEST(TextGeneratorLayout, OneQuadPerCharacterPlusEnd) {
    TextGenerator g;
    ASSERT_TRUE(g.Populate("ab c", BuiltinSettings()));
    ASSERT_EQ(g.vertices().size(), 5u * 4u);
    ASSERT_EQ(g.characters().size(), 5u);

    // 'a' at the upper left: baseline 8 below the top edge (y 20).
    const auto a = QuadOf(g, 0);
    // The corners run clockwise from the upper left, an order that the tests below rely on when
    // they pick corner 0, 1, 2 or 3.
    EXPECT_EQ(a[0], Vector3(-50, 20, 0));
    EXPECT_EQ(a[1], Vector3(-45, 20, 0));
    EXPECT_EQ(a[2], Vector3(-45, 10, 0));
    EXPECT_EQ(a[3], Vector3(-50, 10, 0));
    // Texture v points up, so the upper left corner has v 1 and the lower right corner v 0.
    EXPECT_EQ(g.vertices()[0].uv0, Vector2(0, 1));
    EXPECT_EQ(g.vertices()[2].uv0, Vector2(1, 0));

    // The blank and the end collapse onto their cursors on the baseline.
    EXPECT_TRUE(IsCollapsed(g, 2));
    // Two letters of 5 put the cursor at -50 + 10 = -40, and the baseline is at 20 - 8 = 12.
    EXPECT_EQ(QuadOf(g, 2)[0], Vector3(-40, 12, 0));
    EXPECT_EQ(QuadOf(g, 3)[0].x, -35.0f);
    EXPECT_TRUE(IsCollapsed(g, 4));
    EXPECT_EQ(QuadOf(g, 4)[0], Vector3(-30, 12, 0));
    EXPECT_EQ(g.characters()[3].cursorPos, Vector2(-35, 12));
    EXPECT_EQ(g.characters()[3].charWidth, 5.0f);
    EXPECT_EQ(g.characters()[4].charWidth, 0.0f);
}

// The end quad gives even an empty text a first line and a place for a cursor.
TEST(TextGeneratorLayout, EmptyTextHasOnlyTheEndQuad) {
    TextGenerator g;
    g.Populate("", BuiltinSettings());
    EXPECT_EQ(g.vertices().size(), 4u);
    EXPECT_EQ(LineStarts(g), std::vector<int>{0});
}

struct AnchorCase {
    TextAnchor anchor;
    Vector2 pivot;
    // For LowerRight with pivot (1, 1) the rectangle spans -100 to 0 and -40 to 0. The block's
    // left edge is then 0 - 20 = -20 and its top -40 + 10 = -30.
    Vector2 topLeft;  // of the first glyph of "abcd" (20 wide, 10 high)
};

class TextGeneratorAnchor : public testing::TestWithParam<AnchorCase> {};

TEST_P(TextGeneratorAnchor, PlacesTheBlock) {
    auto s = BuiltinSettings();
    s.alignment = GetParam().anchor;
    s.pivot = GetParam().pivot;
    TextGenerator g;
    g.Populate("abcd", s);
    // Corner 0 of the first quad is also the block's upper left corner, because the text has a
    // single line and no leading blank.
    EXPECT_EQ(Vector2(QuadOf(g, 0)[0]), GetParam().topLeft);
}

INSTANTIATE_TEST_SUITE_P(
    AllAnchors, TextGeneratorAnchor,
    testing::Values(AnchorCase{TextAnchor::UpperLeft, {0.5f, 0.5f}, {-50, 20}},
                    AnchorCase{TextAnchor::UpperCenter, {0.5f, 0.5f}, {-10, 20}},
                    AnchorCase{TextAnchor::UpperRight, {0.5f, 0.5f}, {30, 20}},
                    AnchorCase{TextAnchor::MiddleLeft, {0.5f, 0.5f}, {-50, 5}},
                    AnchorCase{TextAnchor::MiddleCenter, {0.5f, 0.5f}, {-10, 5}},
                    AnchorCase{TextAnchor::MiddleRight, {0.5f, 0.5f}, {30, 5}},
                    AnchorCase{TextAnchor::LowerLeft, {0.5f, 0.5f}, {-50, -10}},
                    AnchorCase{TextAnchor::LowerCenter, {0.5f, 0.5f}, {-10, -10}},
                    AnchorCase{TextAnchor::LowerRight, {0.5f, 0.5f}, {30, -10}},
                    AnchorCase{TextAnchor::UpperLeft, {0.0f, 0.0f}, {0, 40}},
                    AnchorCase{TextAnchor::LowerRight, {1.0f, 1.0f}, {-20, -30}}));

TEST(TextGeneratorLayout, LinesAlignOneByOne) {
    auto s = BuiltinSettings();
    s.alignment = TextAnchor::MiddleCenter;
    s.lineSpacing = 1.5f;
    TextGenerator g;
    g.Populate("ab\ncdef", s);
    // Block height 10 × 1.5 + 10 = 25, so the first line's top is 12.5.
    ASSERT_EQ(g.lines().size(), 2u);
    EXPECT_EQ(g.lines()[0].topY, 12.5f);
    // Spacing stretches the step between lines to 15, giving 12.5 - 15 = -2.5, but not the height
    // of a line itself.
    EXPECT_EQ(g.lines()[1].topY, -2.5f);
    EXPECT_EQ(g.lines()[1].height, 10.0f);
    // The newline at index 2 belongs to the first line, so the second starts at 3.
    EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 3}));
    // Lines are centred by their own width: "ab" is 10 wide and starts at -5, "cdef" is 20 wide
    // and starts at -10.
    EXPECT_EQ(QuadOf(g, 0)[0].x, -5.0f);
    EXPECT_TRUE(IsCollapsed(g, 2));
    EXPECT_EQ(QuadOf(g, 3)[0], Vector3(-10, -2.5f, 0));
}

// Glyphs are measured at twice the size and the results divided by 2 again, so 'b' ends at -40 and
// the line is 10 high, the same as with a factor of 1.
TEST(TextGeneratorLayout, ScaleFactorMeasuresInPixelsButAnswersInUnits) {
    auto s = BuiltinSettings();
    s.scaleFactor = 2.0f;
    TextGenerator g;
    g.Populate("ab", s);
    EXPECT_EQ(QuadOf(g, 1)[2], Vector3(-40, 10, 0));
    EXPECT_EQ(g.lines()[0].height, 10.0f);
}

struct WrapCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    float width;
    // Indexes of code points, not bytes, which matters for the CJK cases.
    std::vector<int> lineStarts;
};

class TextGeneratorWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextGeneratorWrap, BreaksLines) {
    auto s = BuiltinSettings();
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.generationExtents.x = GetParam().width;
    TextGenerator g;
    g.Populate(GetParam().text, s);
    // In "a abcdefg" the seven letters need 35, so the word first moves to a new line at 2 and is
    // then split after six letters, at 8. In "aaaaaa b" the letters fill the width, and the blank
    // at 6 stays on the line without causing a break of its own.
    EXPECT_EQ(LineStarts(g), GetParam().lineStarts);
}

// Width 30 holds six narrow or three wide characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextGeneratorWrap,
    testing::Values(WrapCase{"AtSpaces", "aaa bbb ccc", 30, {0, 4, 8}},
                    WrapCase{"LongWordByCharacter", "abcdefghijklm", 30, {0, 6, 12}},
                    WrapCase{"WordMovesWhole", "a abcdefg", 30, {0, 2, 8}},
                    WrapCase{"SpaceHangsAtTheEdge", "aaaaaa b", 30, {0, 7}},
                    WrapCase{"CjkAnywhere", "中文字符测试中", 30, {0, 3, 6}},
                    WrapCase{"BeforeCjk", "ab 中文字", 30, {0, 4}},
                    WrapCase{"WordAfterCjkKeptWhole", "中文abc", 30, {0, 2}},
                    WrapCase{"NoBreakSpaceJoins", "aa\u00A0bb cc", 30, {0, 6}},
                    WrapCase{"NewlineStillBreaks", "ab\ncd", 30, {0, 3}},
                    WrapCase{"MarkupTakesNoWidth", "<b></b>aaaaaa", 30, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextGeneratorLayout, WrappedLineCentresWithoutItsBreakingBlank) {
    auto s = BuiltinSettings();
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.alignment = TextAnchor::UpperCenter;
    s.generationExtents.x = 30.0f;
    TextGenerator g;
    g.Populate("aaa bbbb", s);
    // "aaa" is 15 wide in a 30-wide rectangle spanning −15..15.
    EXPECT_EQ(QuadOf(g, 0)[0].x, -7.5f);
    EXPECT_EQ(QuadOf(g, 4)[0].x, -10.0f);
}

TEST(TextGeneratorLayout, OverflowKeepsOneLine) {
    auto s = BuiltinSettings();
    s.generationExtents.x = 30.0f;
    TextGenerator g;
    // False reports that the text does not fit, 55 against 30, yet the whole text is still laid
    // out.
    EXPECT_FALSE(g.Populate("aaa bbb ccc", s));
    EXPECT_EQ(LineStarts(g), std::vector<int>{0});
    // The rectangle's left edge is -15, and eleven characters of 5 end at -15 + 55 = 40.
    EXPECT_EQ(QuadOf(g, 10)[1].x, 40.0f);
}

TEST(TextGeneratorLayout, IndexesByCodePoint) {
    TextGenerator g;
    // Two, three and four bytes make nine in total but just three code points, so with the end
    // there are four quads.
    g.Populate("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", BuiltinSettings());  // é 中 😀
    ASSERT_EQ(g.vertices().size(), 4u * 4u);
    EXPECT_EQ(g.characters()[1].charWidth, 10.0f);
    EXPECT_EQ(g.characters()[2].cursorPos.x, -50.0f + 5.0f + 10.0f);
}

}  // namespace
}  // namespace engine
