/*
 * Checks how rich text is turned into plain text plus side tables. Parse wraps the parser's
 * out-parameters in one struct, and Tags reduces the mask to its non-zero entries so a whole
 * string can be compared in one map. A mask entry holds a base number for the kind of tag plus the
 * tag's length in characters, while params are keyed by the same start index and preload is keyed
 * by asset path.
 */
#include "client/ui/widgets/OrvRichTextParser.h"

#include <gtest/gtest.h>

#include "engine/ui/text/Utf8.h"

namespace client::testing {
namespace {

using P = OrvRichTextParser;

struct Parsed {
    std::string text;
    std::vector<int> mask;
    std::map<int, std::string> param;
    std::map<std::string, int> preload;
};

Parsed Parse(std::string_view s, bool rich = true) {
    Parsed p;
    p.text = engine::EncodeUtf8(P::Parse(s, p.mask, p.param, p.preload, rich));
    return p;
}

// Index → mask value of every tag start.
std::map<int, int> Tags(const Parsed& p) {
    std::map<int, int> out;
    for (size_t i = 0; i < p.mask.size(); ++i)
        if (p.mask[i]) out[int(i)] = p.mask[i];
    return out;
}

TEST(OrvRichTextParserTest, MarksEveryTagByBasePlusLength) {
    struct Case {
        std::string text;
        std::map<int, int> tags;
        std::map<int, std::string> params;
    };
    // In the first case "<color=#ff0000>" is 15 characters at index 0, hence 200000 + 15; "A" is
    // index 15, so "</color>" starts at 16 with 204000 + 8. Colours of 6, 8 and 16 digits count as
    // tags, those of 4 and 9 do not. An empty argument or a newline inside one also leaves plain
    // characters.
    const std::vector<Case> cases = {
        {"<color=#ff0000>A</color>B",
         {{0, 200015}, {16, 204008}},
         {{0, "ff0000"}, {16, "</color>"}}},
        {"<color=#ff000080>A", {{0, 200017}}, {{0, "ff000080"}}},
        {"<color=#ff0000ff0000ffff>A", {{0, 200025}}, {{0, "ff0000ff0000ffff"}}},
        {"<color=#ff00>A<color=#ff0000ff0>", {}, {}},
        {"<url=help>x</url>", {{0, 201010}, {11, 203006}}, {{0, "help"}, {11, "</url>"}}},
        {"<u>x</u><d>y</d>", {{0, 202003}, {4, 206004}, {8, 213003}, {12, 214004}}, {}},
        {"<b>x</b><i>y</i>", {{0, 207003}, {4, 208004}, {8, 209003}, {12, 210004}}, {}},
        {"<size=40>x</size>", {{0, 211009}, {10, 212007}}, {{0, "40"}}},
        {"<size=>x<url=>", {}, {}},
        {"<url=a\nb>", {}, {}},
        {"<icon=>>", {{0, 103008}}, {{0, ">"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed p = Parse(c.text);
        // Tags stay in the returned text, which gains one final newline; the mask has an entry for
        // that newline too.
        EXPECT_EQ(p.text, c.text + "\n");
        EXPECT_EQ(p.mask.size(), engine::CountCodepoints(c.text) + 1);
        EXPECT_EQ(Tags(p), c.tags);
        // Checks just the listed params; at() throws when the index is missing, which fails the
        // test.
        for (const auto& [at, value] : c.params) EXPECT_EQ(p.param.at(at), value);
    }
}

TEST(OrvRichTextParserTest, EmotesIconsAndPicturesArePreloadedOnce) {
    // Each of the first two tags is 11 characters, so the starts are 0, 11 and 22. The repeated
    // 012 adds no second preload entry.
    const Parsed p =
        Parse("<emote=012><emote=512><emote=12><emote=012><icon=gold><res=Assets/x.png>");
    EXPECT_EQ(p.mask[0], 100011);
    EXPECT_EQ(p.mask[11], 100011);
    EXPECT_EQ(p.mask[22], 0);  // two digits: not a tag
    EXPECT_EQ(p.param.at(0), "012");
    EXPECT_EQ(p.preload, (std::map<std::string, int>{
                             {"Assets/OrvRichText/Atlas/i012.png", 100000},
                             {"Assets/OrvRichText/Prefabs/i512.prefab", 101000},
                             {"Assets/OrvRichText/Atlas/Icon/gold.png", 103000},
                             {"Assets/x.png", 102000},
                         }));
    EXPECT_EQ(P::GetEmoteType(12), P::RICHTEXT_EMOTE_BASE);
    EXPECT_EQ(P::GetEmoteType(999), P::RICHTEXT_ANIM_EMOTE_BASE);
    EXPECT_EQ(P::GetEmoteType(0), P::RICHTEXT_UNKNOWN);
}

TEST(OrvRichTextParserTest, LineBreakTagsAndPlainMode) {
    // "<r>" is replaced by a newline instead of being kept and marked.
    Parsed p = Parse("a<r>b");
    EXPECT_EQ(p.text, "a\nb\n");
    p = Parse("<color=#ff0000>中</color>", false);
    EXPECT_EQ(p.text, "<color=#ff0000>中</color>\n");
    EXPECT_EQ(p.mask, std::vector<int>(engine::CountCodepoints(p.text), 0));
    EXPECT_TRUE(p.param.empty());
    // Indices count code points.
    p = Parse("中<b>x");
    EXPECT_EQ(p.mask[1], 207003);
}

TEST(OrvRichTextParserTest, PunctuationAndLog) {
    for (char32_t c : std::u32string(U"[【】]~!！@#,，.。？?")) EXPECT_TRUE(P::IsPunctuation(c));
    for (char32_t c : std::u32string(U"a中 ;")) EXPECT_FALSE(P::IsPunctuation(c));
    EXPECT_EQ(P::GetLog(), "为了避免不必要的性能消耗，富文本的log被屏蔽了=、=");
}

TEST(OrvRichTextParserTest, HostileTextParsesWithoutTags) {
    // No unit contains ">", so no tag is ever completed, even over 20000 openings.
    for (std::string unit : {"<", "<url=", "<color=#", "<size=1"}) {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += unit;
        const Parsed p = Parse(s);
        EXPECT_TRUE(Tags(p).empty()) << unit;
    }
}

}  // namespace
}  // namespace client::testing
