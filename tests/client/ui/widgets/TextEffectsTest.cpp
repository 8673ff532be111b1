/*
 * Checks the effects that rewrite a label's mesh: letter spacing, bold, gradient and outline. Each
 * test adds one effect to the shared label, and Stream then sets the text, rebuilds and returns
 * the mesh as triangles, six vertices per plain character. Results are compared with the same text
 * laid out without the effect, so the numbers express what the effect adds. The last test loads
 * gradient keys from a template instead.
 */
#include "app/Modules.h"
#include "client/ui/widgets/BoldEx.h"
#include "client/ui/widgets/CharSpacing.h"
#include "client/ui/widgets/GradientColor.h"
#include "client/ui/widgets/OutLineEx.h"
#include "client/ui/widgets/UITextSpacing.h"
#include "engine/serialize/Document.h"
#include "engine/ui/text/Utf8.h"
#include "tests/client/ui/widgets/TextWidgetScene.h"

namespace client::testing {
namespace {

using engine::Color32;
using engine::TextAnchor;

class TextEffectsTest : public TextWidgetScene {
  protected:
    // Per-character shift of the left edges against the plain layout.
    std::vector<float> Shifts(const std::string& s) {
        // Measured with the effects on, then off, then switched on again for the next call. That
        // enables every mesh effect on the label, also one a test had disabled before. Lefts steps
        // by six vertices, so this suits effects that move vertices but add none.
        const std::vector<float> effect = Lefts(Stream(s));
        for (auto* e : textObject->GetComponents<engine::MeshEffect>()) e->SetEnabled(false);
        const std::vector<float> plain = Lefts(Stream(s));
        for (auto* e : textObject->GetComponents<engine::MeshEffect>()) e->SetEnabled(true);
        std::vector<float> out;
        for (size_t i = 0; i < plain.size() && i < effect.size(); ++i)
            out.push_back(effect[i] - plain[i]);
        return out;
    }
};

TEST_F(TextEffectsTest, TextSpacingShiftsByLineAndAlignment) {
    auto* spacing = textObject->AddComponent<UITextSpacing>();
    spacing->Spacing = 2;
    text->SetAlignment(TextAnchor::UpperLeft);
    // On the left the first character stays and character i moves by 2i.
    EXPECT_EQ(Shifts("abcd"), (std::vector<float>{0, 2, 4, 6}));
    // Two lines of two: the break is a character of the first line.
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Index 2 is the newline, so the second line starts at index 3. Two characters centred with a
    // spacing of 2 move by -1 and 1.
    const auto centre = Shifts("ab\ncd");
    EXPECT_EQ(centre[0], -1);
    EXPECT_EQ(centre[1], 1);
    EXPECT_EQ(centre[3], -1);
    EXPECT_EQ(centre[4], 1);
    text->SetAlignment(TextAnchor::LowerRight);
    // On the right the last character of a line stays and the ones before it move left.
    const auto right = Shifts("ab\ncd");
    EXPECT_EQ(right[0], -2);
    EXPECT_EQ(right[1], 0);
    EXPECT_EQ(right[3], -2);
    EXPECT_EQ(right[4], 0);
}

TEST_F(TextEffectsTest, CharSpacingCentresAroundTheLineAndSkipsBlanks) {
    textObject->AddComponent<CharSpacing>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    // With five characters the middle one stays, and the others move one unit per step away from
    // it.
    EXPECT_EQ(Shifts("abcde"), (std::vector<float>{-2, -1, 0, 1, 2}));
    // The blank at index 2 gets no shift and is not counted, so the five letters move as they do
    // without it.
    EXPECT_EQ(Shifts("ab cde"), (std::vector<float>{-2, -1, 0, 0, 1, 2}));
    // Lines are told apart by their glyph boxes, which touch at line spacing 1.
    text->SetAlignment(TextAnchor::UpperLeft);
    // At 1.5 a gap separates the two rows of boxes, and the shifts start again from 0 on the
    // second line.
    text->SetLineSpacing(1.5f);
    EXPECT_EQ(Shifts("ab\ncd"), (std::vector<float>{0, 1, 0, 0, 1}));
}

TEST_F(TextEffectsTest, BoldPairsDrawOnlyTheirGlyphsAgainUnderneath) {
    auto* bold = textObject->AddComponent<BoldEx>();
    // Taken with the effect off and without tags, which gives the same layout as the tagged text
    // below.
    const auto plain = [&] {
        bold->SetEnabled(false);
        auto s = Stream("abcde");
        bold->SetEnabled(true);
        return s;
    }();
    const auto s = Stream("a<b>bc</b>d<b>e</b>");
    // Positions in the raw string: the opening tags start at 1 and 11, the closing ones at 6 and
    // 15.
    EXPECT_EQ(bold->begin(), (std::vector<int>{1, 11}));
    EXPECT_EQ(bold->end(), (std::vector<int>{6, 15}));
    ASSERT_EQ(s.size(), 30u + 18u);  // laid out without the tags: b, c and e again
    for (size_t i = 0; i < 30; ++i) {
        // Six vertices per laid-out glyph: b and c take 6 to 17, e takes 24 to 29. These keep
        // their place but drop to alpha 127.
        const bool bolded = (i >= 6 && i < 18) || i >= 24;
        EXPECT_EQ(s[i].position, plain[i].position);
        EXPECT_EQ(s[i].color.a, bolded ? 127 : 255) << i;
    }
    // The appended vertices equal the plain ones at full alpha, b and c first and then e.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(s[30 + i], plain[6 + i]);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s[42 + i], plain[24 + i]);
}

TEST_F(TextEffectsTest, UnbalancedBoldTagsMakeTheWholeTextBold) {
    auto* bold = textObject->AddComponent<BoldEx>();
    EXPECT_FALSE(bold->CheckRichtext("<b>a<b>b</b>"));
    EXPECT_TRUE(bold->CheckRichtext("x<b>y</b>"));
    // With rich text off the tags are drawn as characters, so the twelve characters of the string
    // are all laid out, and each is drawn twice: 12 * 6 * 2 = 144.
    text->SetSupportRichText(false);
    const std::string unbalanced = "<b>a<b>b</b>";
    const size_t glyphs = engine::CountCodepoints(unbalanced);
    EXPECT_EQ(Stream(unbalanced).size(), glyphs * 6 * 2);
}

TEST_F(TextEffectsTest, GradientBandsEachGlyph) {
    auto* gradient = textObject->AddComponent<GradientColor>();
    gradient->gradient.colorKeys = {{engine::Color::red, 0}, {engine::Color::blue, 1}};
    const Color32 red(255, 0, 0), blue(0, 0, 255);
    auto s = Stream("ab");
    ASSERT_EQ(s.size(), 12u);
    // Two keys make one band, so a glyph keeps its six vertices and the colours run from its own
    // top to its bottom.
    for (size_t i = 0; i < 12; i += 6) {
        EXPECT_EQ(s[i].color, red);      // top left
        EXPECT_EQ(s[i + 1].color, red);  // top right
        EXPECT_EQ(s[i + 2].color, blue);
        EXPECT_EQ(s[i + 4].color, blue);
        EXPECT_GT(s[i].position.y, s[i + 2].position.y);
    }

    gradient->gradient.colorKeys = {
        {engine::Color::red, 0}, {engine::Color::green, 0.25f}, {engine::Color::blue, 1}};
    s = Stream("ab");
    // Three keys make two bands of two triangles, so each glyph takes 12 vertices.
    ASSERT_EQ(s.size(), 24u);  // four triangles a glyph
    // The middle band edge lies a quarter down the glyph box (20 units high).
    EXPECT_NEAR(s[0].position.y - s[2].position.y, 5, 1e-4);
    EXPECT_EQ(s[2].color, Color32(0, 255, 0));

    gradient->isMultiplyTextColor = true;
    gradient->gradient.colorKeys = {{engine::Color::red, 0}, {engine::Color::blue, 1}};
    text->SetColor(Color32(200, 100, 50, 255));
    s = Stream("a");
    // The expected values fit a product divided by 256 and rounded down: 200 * 255 / 256 gives 199
    // and 255 * 255 / 256 gives 254. Dividing by 255 would have kept 200 and 255.
    EXPECT_EQ(s[0].color, Color32(199, 0, 0, 254));
    EXPECT_EQ(s[2].color, Color32(0, 0, 49, 254));

    // A single key forms no band, so nothing is drawn at all.
    gradient->gradient.colorKeys = {{engine::Color::red, 0}};
    EXPECT_TRUE(Stream("ab").empty());
    EXPECT_TRUE(Stream("").empty());
}

TEST_F(TextEffectsTest, OutlineCopiesComeFirstInOrderAndTheGlyphsLast) {
    // Captured before the outline is added, as the reference for both outline types.
    const auto plain = Stream("ab");
    const size_t n = plain.size();
    auto* outline = textObject->AddComponent<OutLineEx>();
    outline->SetEffectDistance({1, 2});
    outline->SetUseGraphicAlpha(false);
    outline->SetEffectColor(engine::Color::black);
    // The order matters: the four-copy outline uses the first four entries, the diagonals, and the
    // eight-copy one goes on with the horizontal and vertical shifts.
    const std::vector<engine::Vector3> offsets = {{1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0},
                                                  {1, 0, 0}, {-1, 0, 0}, {0, 2, 0},  {0, -2, 0}};
    for (auto type : {OutLineEx::OutLineType::OutLine4, OutLineEx::OutLineType::OutLine8}) {
        outline->type = type;
        const size_t copies = type == OutLineEx::OutLineType::OutLine4 ? 4 : 8;
        const auto s = Stream("ab");
        // "ab" has 12 vertices, so the stream is 60 long with four copies and 108 with eight.
        ASSERT_EQ(s.size(), (copies + 1) * n);
        for (size_t block = 0; block < copies; ++block) {
            SCOPED_TRACE(block);
            EXPECT_EQ(s[block * n].position, plain[0].position + offsets[block]);
            EXPECT_EQ(s[block * n].color, Color32(0, 0, 0, 255));
        }
        // Later triangles cover earlier ones, so the unchanged glyphs must be the last block to
        // stay on top of their outline.
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(s[copies * n + i], plain[i]);
    }
}

TEST_F(TextEffectsTest, GradientKeysLoadFromADocumentInEitherOrder) {
    app::InstallHostModules();
    // Three times but two colours: the longer list sets the number of keys, whichever field is
    // read first.
    for (const char* fields :
         {R"("times": [0, 0.25, 1], "colors": [[1, 0, 0, 1], [0, 1, 0, 1]])",
          R"("colors": [[1, 0, 0, 1], [0, 1, 0, 1]], "times": [0, 0.25, 1])"}) {
        SCOPED_TRACE(fields);
        const std::string json =
            std::string(R"({"format": "template", "version": 1, "root": {"name": "title",
                "node": {"type": "RectNode"}, "components": [{"type": "GradientColor", "fields": {)") +
            fields + "}}]}}";
        engine::TemplateLoad load = engine::LoadTemplate(json);
        ASSERT_TRUE(load) << load.error;
        const auto& keys = load.root->GetComponent<GradientColor>()->gradient.colorKeys;
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(keys[0].color, engine::Color(1, 0, 0, 1));
        EXPECT_EQ(keys[1].color, engine::Color(0, 1, 0, 1));
        EXPECT_EQ(keys[2].color, engine::Color::white);  // no colour of its own
        EXPECT_FLOAT_EQ(keys[1].time, 0.25f);
        EXPECT_FLOAT_EQ(keys[2].time, 1);
    }
}

}  // namespace
}  // namespace client::testing
