/*
 * Checks how rich text is laid out, coloured, clicked and turned into a mesh. The fixture puts one
 * OrvRichText in a 100 x 200 rectangle on an 800 x 600 screen. Most tests set properties, call Lay
 * and read the resulting lines, so a property change shows up only after the next Lay. Expected
 * numbers follow from the fixed metrics of the built-in face: n characters are 22n - 8 wide,
 * because the spacing after the last one is not counted.
 */
#include "client/ui/widgets/OrvRichText.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"

namespace client::testing {
namespace {

using engine::TextAnchor;

// Built-in face at size 28: 14 units a character, 22 with the default
// letter spacing of 8; lines 40 high.
class OrvRichTextTest : public engine::test::UiTestScene {
  protected:
    OrvRichTextTest() {
        UseScreen(800, 600);
        canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        rect = MakeRect("chat", canvas->sceneObject(), {100, 200});
        rich = rect->sceneObject()->AddComponent<OrvRichText>();
    }
    // Runs the layout step directly, without building a mesh; the mesh test calls Rebuild instead.
    void Lay(const std::string& s) {
        rich->text = s;
        rich->Layout();
    }
    std::vector<float> Widths() const {
        std::vector<float> out;
        for (const auto& l : rich->lines()) out.push_back(l.width);
        return out;
    }

    engine::Canvas* canvas = nullptr;
    engine::RectNode* rect = nullptr;
    OrvRichText* rich = nullptr;
};

TEST_F(OrvRichTextTest, BreaksWhenTheLinePassesTheWidth) {
    Lay("abcdefghij");
    // Four characters are 4 * 22 - 8 = 80 wide and a fifth would make 102, past the 100 of the
    // rectangle. The last two give 2 * 22 - 8 = 36.
    EXPECT_EQ(Widths(), (std::vector<float>{80, 80, 36}));
    EXPECT_EQ(rich->lines()[1].glyphs.front().codepoint, U'e');
    EXPECT_EQ(rich->preferredWidth(), 80);
    // Three lines of 40.
    EXPECT_EQ(rich->preferredHeight(), 120);

    rich->isCustomWidthToNewLine = true;
    rich->customWidthToNewLine = 150;
    Lay("abcdefghij");
    // The custom width replaces the rectangle's: seven characters are 146, an eighth would reach
    // 168.
    EXPECT_EQ(Widths(), (std::vector<float>{146, 58}));

    rich->isCustomWidthToNewLine = false;
    rich->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    Lay("abcdefghij\nab");
    // With horizontal overflow only the newline breaks: ten characters are 212 wide.
    EXPECT_EQ(Widths(), (std::vector<float>{212, 36}));
}

TEST_F(OrvRichTextTest, ReachingTheWidthBreaksAndTruncationCountsEveryLine) {
    rich->isCustomWidthToNewLine = true;
    rich->customWidthToNewLine = 80;  // four characters reach it exactly
    Lay("abcdefgh");
    // A line must stay below the limit. Three characters are 58, and a fourth would make exactly
    // 80, so it moves to the next line.
    EXPECT_EQ(Widths(), (std::vector<float>{58, 58, 36}));

    rich->isCustomWidthToNewLine = false;
    rect->SetSizeDelta({100, 30});  // not even the first line fits
    Lay("ab");
    EXPECT_TRUE(rich->lines().empty());
    rect->SetSizeDelta({100, 90});
    // Line spacing is added between lines and counts towards the height, so the second line is
    // dropped here.
    rich->lineSpacing = 20;  // 40 + 20 + 40 is past 90
    Lay("abcdefgh");
    EXPECT_EQ(rich->lines().size(), 1u);
}

TEST_F(OrvRichTextTest, TheNineAlignmentsPlaceTheFirstLineAndEachLine) {
    struct Case {
        TextAnchor anchor;
        float y, x0, x1;
    };
    // Rectangle 100 x 200 around its centre; lines 80 and 36 wide, 80 high in all.
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 100, -50, -50},   {TextAnchor::UpperCenter, 100, -40, -18},
        {TextAnchor::UpperRight, 100, -30, 14},   {TextAnchor::MiddleLeft, 40, -50, -50},
        {TextAnchor::MiddleCenter, 40, -40, -18}, {TextAnchor::MiddleRight, 40, -30, 14},
        {TextAnchor::LowerLeft, -20, -50, -50},   {TextAnchor::LowerCenter, -20, -40, -18},
        {TextAnchor::LowerRight, -20, -30, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        rich->alignment = c.anchor;
        Lay("abcdef");
        ASSERT_EQ(rich->lines().size(), 2u);
        EXPECT_EQ(rich->lines()[0].y, c.y);
        EXPECT_EQ(rich->lines()[1].y, c.y - 40);
        EXPECT_EQ(rich->lines()[0].x, c.x0);
        EXPECT_EQ(rich->lines()[1].x, c.x1);
    }
}

TEST_F(OrvRichTextTest, SelfAdaptingSpacingAndTruncation) {
    rich->isSelfAdaptOffCharX = true;
    Lay("abcdefgh");  // 112 of advances in 100
    // Layout writes the spacing it chose back to offCharX. Text wider than the rectangle gets
    // -0.1, not the -12 / 8 = -1.5 that an even share would give.
    EXPECT_FLOAT_EQ(rich->offCharX, -0.1f);
    rich->maxOffCharX = 20;
    Lay("abc");  // 42 in 100: (100 - 42) / 3
    EXPECT_FLOAT_EQ(rich->offCharX, 58.f / 3);
    // The even share of 19.33 is now above the maximum, so the maximum is used.
    rich->maxOffCharX = 8;
    Lay("abc");
    EXPECT_FLOAT_EQ(rich->offCharX, 8);

    rich->isSelfAdaptOffCharX = false;
    // offCharX is still 8 from the last layout, so the eight characters wrap into two lines of 40,
    // and 80 does not fit in 60.
    rect->SetSizeDelta({100, 60});
    Lay("abcdefgh");
    EXPECT_EQ(rich->lines().size(), 1u);
    rich->verticalOverflow = engine::VerticalWrapMode::Overflow;
    Lay("abcdefgh");
    EXPECT_EQ(rich->lines().size(), 2u);
}

TEST_F(OrvRichTextTest, ColoursAndTheCutBeforeParsing) {
    rich->color = engine::Color::black;
    Lay("<color=#ff0000>A</color>B");
    const auto& glyphs = rich->lines()[0].glyphs;
    // Tags produce no glyphs, and after the closing tag the component's own colour applies again.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(engine::Color32(glyphs[0].top), engine::Color32(255, 0, 0));
    EXPECT_EQ(engine::Color32(glyphs[1].top), engine::Color32(0, 0, 0));
    Lay("<color=#ff0000ff0000ffff>A");
    // Sixteen digits hold two colours: the first eight for the top of the glyph, the last eight
    // for the bottom.
    EXPECT_EQ(engine::Color32(rich->lines()[0].glyphs[0].bottom), engine::Color32(0, 0, 255));

    // The limit counts raw characters, tags included. Ten leave "<color=#ff", which has no closing
    // bracket and so is no tag.
    rich->maxChars = 10;
    Lay("<color=#ff0000>A");  // cut inside the tag: drawn as characters
    size_t shown = 0;
    // Summed over lines because ten characters wrap in a width of 100.
    for (const auto& line : rich->lines()) shown += line.glyphs.size();
    EXPECT_EQ(shown, 10u);
    rich->enableRichText = false;
    rich->maxChars = 1000;
    // Wide enough for all eight characters, 168 units, to stay on the first line.
    rect->SetSizeDelta({1000, 200});
    Lay("<b>x</b>");
    EXPECT_EQ(rich->lines()[0].glyphs.size(), 8u);
}

TEST_F(OrvRichTextTest, AWrappedLinkIsOneRectanglePerLineAndATapReportsIt) {
    // The eight linked characters wrap four and four, so both the underline and the link are split
    // at the break.
    Lay("<u><url=help>abcdefgh</url></u>");
    ASSERT_EQ(rich->lines().size(), 2u);
    for (const auto& line : rich->lines()) {
        ASSERT_EQ(line.wires.size(), 1u);
        ASSERT_EQ(line.links.size(), 1u);
        EXPECT_EQ(line.links[0].argument, "help");
        EXPECT_EQ(line.wires[0].beginX, 0);
        EXPECT_EQ(line.wires[0].endX, 80);
        EXPECT_EQ(line.links[0].rect.width, 80);
    }
    std::vector<std::string> clicks;
    rich->onLinkClick = [&clicks](const std::string& a) { clicks.push_back(a); };
    const engine::Rect second = rich->lines()[1].links[0].rect;
    engine::PointerEventData tap;
    // Link rectangles are in the component's local space, so the point goes from local to world to
    // screen. The null camera matches an event that carries none.
    tap.position = engine::RectUtility::WorldToScreenPoint(
        nullptr, rect->TransformPoint({second.x + 10, second.y + 10, 0}));
    rich->OnPointerClick(tap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"help"}));

    // A tap is ignored while the event says it is dragging, and also between OnBeginDrag and
    // OnEndDrag even when that flag is false.
    tap.dragging = true;
    rich->OnPointerClick(tap);
    tap.dragging = false;
    rich->OnBeginDrag(tap);
    rich->OnPointerClick(tap);
    EXPECT_EQ(clicks.size(), 1u);
    rich->OnEndDrag(tap);
    tap.position =
        engine::RectUtility::WorldToScreenPoint(nullptr, rect->TransformPoint({49, 99, 0}));
    rich->OnPointerClick(tap);
    EXPECT_EQ(clicks.size(), 1u);  // outside every link
}

TEST_F(OrvRichTextTest, ATapWithoutAnEventCameraGoesThroughTheUICamera) {
    engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
    engine::SceneObject* eye = engine::SceneObject::Create("UICamera", root);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(300);
    eye->node()->SetPosition({1000, 0, -10});  // far from where the overlay maps the tap
    Lay("<url=help>abcd</url>");
    std::vector<std::string> clicks;
    rich->onLinkClick = [&clicks](const std::string& a) { clicks.push_back(a); };
    const engine::Rect link = rich->lines()[0].links[0].rect;
    engine::PointerEventData tap;
    // The screen point is computed with this camera, yet the event passes none on, so the handler
    // has to reach the same camera itself for the tap to land on the link.
    const engine::Vector3 screen =
        camera->WorldToScreenPoint(rect->TransformPoint({link.x + 10, link.y + 10, 0}));
    tap.position = {screen.x, screen.y};
    rich->OnPointerClick(tap);
    EXPECT_EQ(clicks, (std::vector<std::string>{"help"}));
}

TEST_F(OrvRichTextTest, UnderlinesAndOutlinesInTheMesh) {
    rect->SetSizeDelta({1000, 200});
    // Set directly rather than through Lay, since Rebuild has to lay out the text itself before
    // filling the mesh.
    rich->text = "<u>ab</u>";
    rich->Rebuild();
    // Two glyphs and one underline quad of max(1, 28 / 14) = 2 units.
    ASSERT_EQ(rich->mesh().currentVertCount(), 12u);
    const auto& v = rich->mesh().vertices();
    // Vertices 0 to 7 are the two glyphs, 8 to 11 the underline, which is marked by uv1.w = 1.
    // Vertices 8 and 10 lie on opposite edges, so their distance in y is the thickness.
    EXPECT_EQ(v[8].uv1.w, 1);
    EXPECT_FLOAT_EQ(v[8].position.y - v[10].position.y, 2);
    rich->isNeedOutLine = true;
    rich->Rebuild();
    // Each glyph becomes five quads, four copies and itself, while the underline stays a single
    // quad: 40 + 4 = 44.
    EXPECT_EQ(rich->mesh().currentVertCount(), 2u * 5 * 4 + 4);
}

}  // namespace
}  // namespace client::testing
