/*
 * Covers the ways text and rectangle adapt to each other: picking a font size that fits, measuring
 * the room a text would like, and dropping lines that don't fit. Expected sizes follow from a
 * narrow letter being half as wide as the font size and a line as high as the font size. Populate
 * returns false when the text does not fit, even if it still produces usable quads.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/TextGenerator.h"
#include "tests/engine/ui/text/TextTestUtil.h"

namespace engine {
namespace {

using test::BuiltinSettings;
using test::DrawnQuads;
using test::IsCollapsed;
using test::QuadOf;

// Wrapping and truncation turn both sides of the 50 × 30 rectangle into limits for the search. A
// test that wants a single line changes the wrapping afterwards.
TextSettings BestFitSettings(int minSize, int maxSize) {
    auto s = BuiltinSettings();
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Truncate;
    s.generationExtents = {50.0f, 30.0f};
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = minSize;
    s.resizeTextMaxSize = maxSize;
    return s;
}

TEST(TextGeneratorBestFit, PicksTheLargestSizeThatFits) {
    // Ten letters in 50 × 30: size 15 wraps into two lines of 30; size 16 needs 32.
    TextGenerator g;
    EXPECT_TRUE(g.Populate("abcdefghij", BestFitSettings(5, 40)));
    // At size 15 a letter is 7.5 wide, so six fit into 50 and the remaining four take the second
    // line.
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 15);
    EXPECT_EQ(g.lines().size(), 2u);
    const auto q = QuadOf(g, 0);
    EXPECT_EQ(q[0].y - q[3].y, 15.0f);
}

TEST(TextGeneratorBestFit, HorizontalOverflowLimitsByWidth) {
    auto s = BestFitSettings(5, 40);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextGenerator g;
    EXPECT_TRUE(g.Populate("abcdefghij", s));
    // Without wrapping, the ten letters share one line: ten times half the size may not exceed 50,
    // which gives 10. The height would have allowed more.
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 10);
}

TEST(TextGeneratorBestFit, FallsBackToTheMinimum) {
    TextGenerator g;
    // At the minimum of 20 a letter is 10 wide, five fit on a line, and the two words need four
    // lines, 80 high against 30. The minimum is used anyway and the misfit is reported.
    EXPECT_FALSE(g.Populate("abcdefghij abcdefghij", BestFitSettings(20, 30)));
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 20);
}

TEST(TextGeneratorBestFit, OffUsesTheFontSize) {
    auto s = BestFitSettings(5, 40);
    s.resizeTextForBestFit = false;
    s.fontSize = 12;
    TextGenerator g;
    g.Populate("abc", s);
    // The size is reported even when no search takes place, so a caller need not check the setting
    // first.
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 12);
}

TEST(TextGeneratorPreferredSize, WidestLineAndWrappedHeight) {
    auto s = BuiltinSettings();
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.generationExtents.x = 10.0f;
    s.lineSpacing = 1.5f;
    // Measuring works on a constant generator that has never been populated.
    const TextGenerator g;
    // The preferred width ignores the wrapping width of 10 and takes the longest line as written,
    // "abcd" at 4 × 5.
    EXPECT_EQ(g.GetPreferredWidth("ab\nabcd", s), 20.0f);
    // "abcd" wraps into two lines at width 10: three lines, 10 × 1.5 × 2 + 10.
    EXPECT_EQ(g.GetPreferredHeight("ab\nabcd", s), 40.0f);
    EXPECT_EQ(g.GetPreferredWidth("<size=30>a</size>", s), 15.0f);

    s.scaleFactor = 3.0f;
    // Dividing by 3 may round, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("ab\nabcd", s), 20.0f);
}

TEST(TextGeneratorTruncate, DropsLinesBelowTheRectangle) {
    auto s = BuiltinSettings();
    s.verticalOverflow = VerticalWrapMode::Truncate;
    s.alignment = TextAnchor::MiddleLeft;
    s.generationExtents.y = 25.0f;
    TextGenerator g;
    // Two lines take 20 of the 25, and a third would need 30.
    EXPECT_FALSE(g.Populate("a\nb\nc", s));
    ASSERT_EQ(g.lines().size(), 2u);
    // The two kept lines are centred: top edge 12.5, block 20 high.
    EXPECT_EQ(g.lines()[0].topY, 10.0f);
    // Index 2 is 'b', which is kept, and 4 is 'c', which is cut. The newlines sit between them.
    EXPECT_FALSE(IsCollapsed(g, 2));
    EXPECT_TRUE(IsCollapsed(g, 4));
    EXPECT_EQ(g.vertices().size(), 6u * 4u);
    // The cut line keeps its cursor where it would have been.
    EXPECT_EQ(g.characters()[4].cursorPos, Vector2(-50, -20 + 2));

    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Overflow draws the third letter too, but the result is still false because the text is
    // higher than the rectangle.
    EXPECT_FALSE(g.Populate("a\nb\nc", s));
    EXPECT_EQ(DrawnQuads(g), 3);
}

// The height of 5 is less than one line. No line remains, but the three letters and the end keep
// their collapsed quads, so indexes stay valid.
TEST(TextGeneratorTruncate, NothingShowsWhenNoLineFits) {
    auto s = BuiltinSettings();
    s.verticalOverflow = VerticalWrapMode::Truncate;
    s.generationExtents.y = 5.0f;
    TextGenerator g;
    g.Populate("abc", s);
    EXPECT_TRUE(g.lines().empty());
    EXPECT_EQ(DrawnQuads(g), 0);
    EXPECT_EQ(g.vertices().size(), 4u * 4u);
}

}  // namespace
}  // namespace engine
