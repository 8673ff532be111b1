/*
 * Checks how markup changes colour, size, weight and slant, and which malformed tags are shown as
 * plain text. Characters of a recognised tag keep their quads but collapse to nothing, so a
 * position in the source string still finds the right quad. The tests therefore index straight
 * into the string, or count the quads that are drawn.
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

TEST(TextGeneratorRichText, TagsCollapseAndStyleTheirSpan) {
    auto s = BuiltinSettings();
    s.color = Color(0, 1, 0, 1);
    const std::string text = "<b>a</b><color=#ff000080>b</color><size=20>c</size>d";
    TextGenerator g;
    g.Populate(text, s);
    ASSERT_EQ(g.vertices().size(), (text.size() + 1) * 4);

    // Positions of the four letters in the string, with the tags counted: "<b>" puts 'a' at 3, and
    // the 17 characters of the colour tag put 'b' at 25.
    const int a = 3, b = 25, c = 43, d = 51;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        EXPECT_EQ(IsCollapsed(g, i), i != a && i != b && i != c && i != d) << "character " << i;
    }
    // The line is as tall as its largest character: ascent 16, so baseline 4.
    const float bold = 5.0f + 10.0f / 16.0f;
    // Different sizes share the baseline at 4: 'a' reaches from 4 + 8 = 12 down to 2, while 'c' at
    // size 20 reaches from 4 + 16 = 20 down to 0.
    EXPECT_EQ(QuadOf(g, a)[0], Vector3(-50, 12, 0));
    EXPECT_EQ(QuadOf(g, a)[1].x, -50 + bold);
    EXPECT_EQ(QuadOf(g, a)[3].y, 2.0f);
    EXPECT_EQ(QuadOf(g, b)[0].x, -50 + bold);
    EXPECT_EQ(QuadOf(g, c)[0], Vector3(-50 + bold + 5, 20, 0));
    EXPECT_EQ(QuadOf(g, c)[2], Vector3(-50 + bold + 15, 0, 0));
    EXPECT_EQ(QuadOf(g, d)[0], Vector3(-50 + bold + 15, 12, 0));
    EXPECT_EQ(g.lines()[0].height, 20.0f);

    EXPECT_EQ(g.vertices()[a * 4].color, Color32(0, 255, 0, 255));
    // The tag's last two digits are the alpha, and hexadecimal 80 is 128. A corner other than the
    // first is read to show that the colour is not limited to one vertex.
    EXPECT_EQ(g.vertices()[b * 4 + 2].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(g.vertices()[d * 4].color, Color32(0, 255, 0, 255));
}

TEST(TextGeneratorRichText, ItalicShearsAboutTheBaseline) {
    TextGenerator g;
    g.Populate("<i>a</i>", BuiltinSettings());
    const auto q = QuadOf(g, 3);
    // The shift is a quarter of the height above the baseline: the top is 8 above and moves right
    // by 2, the bottom is 2 below and moves left by 0.5.
    EXPECT_FLOAT_EQ(q[0].x, -50 + 0.25f * 8);
    EXPECT_FLOAT_EQ(q[1].x, -45 + 0.25f * 8);
    EXPECT_FLOAT_EQ(q[3].x, -50 - 0.25f * 2);
}

TEST(TextGeneratorRichText, ColoursNestAndNamesResolve) {
    TextGenerator g;
    const std::string text = "<color=red><color=blue>a</color>b</color>c";
    g.Populate(text, BuiltinSettings());
    const auto colorAt = [&](int i) { return g.vertices()[i * 4].color; };
    EXPECT_EQ(colorAt(23), Color32(0, 0, 255, 255));
    // Closing the inner tag brings back the enclosing red, not the base colour, which returns only
    // after the outer tag closes.
    EXPECT_EQ(colorAt(32), Color32(255, 0, 0, 255));
    EXPECT_EQ(colorAt(41), Color32(255, 255, 255, 255));
}

TEST(TextGeneratorRichText, UnreadableMarkupIsText) {
    struct Case {
        const char* text;
        int drawn;
    };
    // A tag that can't be read draws all its characters: "<color=#12>a" gives 11 + 1 = 12.
    // Readable tags nearby still work, so in "a<b>c</i>" the "<b>" vanishes and 'a', 'c' and the
    // four characters of "</i>" make 6.
    for (const auto& [text, drawn] :
         {Case{"<color=#12>a", 12}, Case{"<color=nope>a", 13}, Case{"<size=0>a", 9},
          Case{"<size=x>a", 9}, Case{"</b>a", 5}, Case{"<u>a</u>", 8}, Case{"<b", 2},
          Case{"a<b>c</i>", 6}, Case{"<<b>>", 2}}) {
        TextGenerator g;
        g.Populate(text, BuiltinSettings());
        EXPECT_EQ(DrawnQuads(g), drawn) << text;
    }
}

TEST(TextGeneratorRichText, OffShowsTagsAsText) {
    auto s = BuiltinSettings();
    s.richText = false;
    TextGenerator g;
    g.Populate("<b>a</b>", s);
    EXPECT_EQ(DrawnQuads(g), 8);
    // The tag takes up width like other text, so 'a' is the fourth character and ends at -50 + 4 ×
    // 5 = -30.
    EXPECT_EQ(QuadOf(g, 3)[1].x, -30.0f);
}

TEST(TextGeneratorRichText, BaseStyleCombinesWithTags) {
    auto s = BuiltinSettings();
    s.fontStyle = FontStyle::Italic;
    TextGenerator g;
    g.Populate("<b>a</b>", s);
    const auto q = QuadOf(g, 3);
    EXPECT_FLOAT_EQ(q[1].x - q[0].x, 5.0f + 10.0f / 16.0f);
    // The slant comes from the base style and the width from the tag. Top and bottom lie 10 apart,
    // so they differ by 2.5 in x.
    EXPECT_FLOAT_EQ(q[0].x - q[3].x, 0.25f * 10);
}

}  // namespace
}  // namespace engine
