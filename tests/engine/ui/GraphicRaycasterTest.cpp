/*
 * Builds small overlapping canvases and checks which graphics a screen point hits and in what
 * order, topmost first. The scene helpers place images in canvas units around the centre, and
 * NamesAt turns such a point into a screen point and reduces the hits to object names. Sorting
 * order, layers, groups, masks and a custom validity test each change that list. Drawing order is
 * checked against the same expectations, so that what is seen on top is also what is hit first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "UiTestScene.h"
#include "app/Modules.h"
#include "engine/render/SortingGroup.h"
#include "engine/serialize/Document.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine::test {
namespace {

class GraphicRaycasterTest : public UiTestScene {
  protected:
    // Canvas units equal screen pixels at 1600 x 900; the screen centre is (0, 0).
    void SetUp() override { UseScreen(1600, 900); }

    // Siblings made later lie above earlier ones, so the order of these calls is part of each
    // test's setup.
    static Image* MakeImage(const std::string& name, SceneObject* parent, Vector2 size,
                            Vector2 position = {}) {
        RectNode* r = MakeRect(name, parent, size);
        r->SetAnchoredPosition(position);
        return r->sceneObject()->AddComponent<Image>();
    }
    static Canvas* MakeCanvas(const std::string& name, int order) {
        auto* c = SceneObject::Create(name)->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    // Adding half of 1600 x 900 moves the origin from the canvas centre to the screen corner. It
    // holds only at the resolution set in SetUp.
    static std::vector<std::string> NamesAt(Vector2 canvasPoint) {
        std::vector<std::string> names;
        for (const auto& hit : GraphicRaycaster::RaycastAll(canvasPoint + Vector2(800, 450))) {
            names.push_back(hit.object->name());
        }
        return names;
    }
};

TEST_F(GraphicRaycasterTest, TopmostFirstAndClippedByNestedMasks) {
    // The higher canvas is made first, so order beats creation and hierarchy.
    Canvas* top = MakeCanvas("top", 1);
    MakeImage("overlay", top->sceneObject(), {100, 100}, {20, 0});
    Canvas* main = MakeCanvas("main", 0);
    MakeImage("back", main->sceneObject(), {400, 400});
    // Spans -100 to 100 on both axes. It has a mask but no graphic, so it clips its children
    // without being hit itself.
    SceneObject* viewport = MakeRect("viewport", main->sceneObject(), {200, 200})->sceneObject();
    viewport->AddComponent<RectMask2D>();
    MakeImage("item", viewport, {100, 100}, {150, 0});  // wholly outside the viewport
    // Spans 0 to 100 in x. Its child deep is centred on it and spans -50 to 150, so it reaches
    // past both masks.
    Image* inner = MakeImage("inner", viewport, {100, 100}, {50, 0});
    inner->sceneObject()->AddComponent<Mask>();
    Image* deep = MakeImage("deep", inner->sceneObject(), {200, 200});
    MakeImage("ghost", main->sceneObject(), {400, 400})->SetRaycastTarget(false);

    EXPECT_EQ(NamesAt({20, 0}), (std::vector<std::string>{"overlay", "deep", "inner", "back"}));
    // At x = 120 both item and deep cover the point, but the viewport ends at 100 and clips them.
    // The overlay already ends at 70.
    EXPECT_EQ(NamesAt({120, 0}), (std::vector<std::string>{"back"}));

    // One switch lifts deep out of both masks, the viewport's as well as its parent's.
    deep->SetMaskable(false);  // no longer clipped
    EXPECT_EQ(NamesAt({120, 0}), (std::vector<std::string>{"deep", "back"}));

    // Deactivating inner takes its child deep away too, and order -1 puts the overlay's canvas
    // below main.
    inner->sceneObject()->SetActive(false);
    top->SetSortingOrder(-1);
    EXPECT_EQ(NamesAt({20, 0}), (std::vector<std::string>{"back", "overlay"}));
}

TEST_F(GraphicRaycasterTest, HitCarriesOrderDepthLayerAndPosition) {
    Canvas* main = MakeCanvas("main", 3);
    Image* a = MakeImage("a", main->sceneObject(), {100, 100});
    a->sceneObject()->SetLayer(5);
    MakeImage("b", main->sceneObject(), {100, 100});
    // Ten pixels right of and above the screen centre (800, 450), which gives the world position
    // (10, 10, 0) below.
    auto hits = GraphicRaycaster::RaycastAll({810, 460});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "b");
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[1].graphic.get(), a);
    EXPECT_EQ(hits[1].sortingOrder, 3);
    EXPECT_EQ(hits[1].layer, 5);
    ExpectNear(hits[1].worldPosition, {10, 10, 0});
}

TEST_F(GraphicRaycasterTest, SortingGroupsPlaceTheirSubtreeAmongCanvases) {
    // low (canvas 0): back, then panel [group] with card and the override
    // canvas badge; high (canvas 3): overlay. All overlap at the centre.
    Canvas* low = MakeCanvas("low", 0);
    MakeImage("back", low->sceneObject(), {400, 400});
    Image* panel = MakeImage("panel", low->sceneObject(), {300, 300});
    auto* group = panel->sceneObject()->AddComponent<SortingGroup>();
    MakeImage("card", panel->sceneObject(), {200, 200});
    Image* badge = MakeImage("badge", panel->sceneObject(), {100, 100});
    auto* badgeCanvas = badge->sceneObject()->AddComponent<Canvas>();
    // Without overriding, the badge would take its order from the canvas above it.
    badgeCanvas->SetOverrideSorting(true);
    badgeCanvas->SetSortingOrder(1);
    Canvas* high = MakeCanvas("high", 3);
    MakeImage("overlay", high->sceneObject(), {50, 50});
    using Names = std::vector<std::string>;

    struct Case {
        const char* name;
        std::function<void()> change;
        Names expected;  // topmost first
    };
    // The cases run in sequence on one scene and each keeps the changes made before it, so their
    // order matters. In the last one the panel's group is still off, and the new group's order 4
    // lifts the canvas's own graphics above the overlay at 3, while the badge stays at 1.
    const Case cases[] = {
        {"group at 0 draws with its canvas", [] {}, {"overlay", "badge", "card", "panel", "back"}},
        {"group at 5 lifts its subtree over the higher canvas, not the override canvas",
         [&] { group->SetSortingOrder(5); },
         {"card", "panel", "overlay", "badge", "back"}},
        {"a higher layer beats any order",
         [&] {
             // An order this low would sink the panel below everything if the layer were not
             // compared first.
             group->SetSortingOrder(-10);
             group->SetSortingLayerID(1);
         },
         {"card", "panel", "overlay", "badge", "back"}},
        {"switched off: back to the canvas order",
         [&] { group->SetEnabled(false); },
         {"overlay", "badge", "card", "panel", "back"}},
        {"a group on the canvas's own object decides for the canvas",
         [&] {
             auto* lowGroup = low->sceneObject()->AddComponent<SortingGroup>();
             lowGroup->SetSortingOrder(4);
         },
         {"card", "panel", "back", "overlay", "badge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(NamesAt({0, 0}), c.expected);
        // Drawing order is the same order, bottom first.
        Names drawn;
        // Inserting each name at the front turns bottom first into topmost first, to match
        // expected.
        for (const auto& g : GraphicRaycaster::DrawOrder())
            drawn.insert(drawn.begin(), g->sceneObject()->name());
        EXPECT_EQ(drawn, c.expected);
    }
}

TEST_F(GraphicRaycasterTest, SortingGroupLoadsFromATemplate) {
    app::InstallHostModules();
    auto load = LoadTemplate(R"({"root": {"name": "fx", "components": [
        {"type": "SortingGroup", "enabled": false,
         "fields": {"sortingLayerID": 2, "sortingOrder": 7}}]}})");
    ASSERT_TRUE(load) << load.error;
    // The loaded root is moved into the scene, so load.root must not be used after this.
    SceneObject* fx = SceneObject::Place(std::move(load.root));
    auto* group = fx->GetComponent<SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerID(), 2);
    EXPECT_EQ(group->sortingOrder(), 7);
    EXPECT_FALSE(group->enabled());
    // Looks only for the field's name in the written template, not for its value.
    EXPECT_NE(WriteTemplate(*fx).find("\"sortingOrder\""), std::string::npos);
}

// A hole in the middle of an image lets clicks through.
class HoleImage : public Image {
  public:
    // The point arrives in screen pixels, where 800 is the centre column. The hole is a vertical
    // strip from 790 to 810: canvas x = 0 is refused, while x = 30 becomes 830 and is accepted.
    bool IsRaycastLocationValid(const Vector2& p, const Camera*) const override {
        return std::abs(p.x - 800) > 10;
    }
};

TEST_F(GraphicRaycasterTest, OverriddenValidityRefusesHits) {
    Canvas* main = MakeCanvas("main", 0);
    MakeImage("below", main->sceneObject(), {100, 100});
    MakeRect("hole", main->sceneObject(), {100, 100})->sceneObject()->AddComponent<HoleImage>();
    // A refused hit does not block the point, so the image underneath still receives it.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"below"}));
    EXPECT_EQ(NamesAt({30, 0}), (std::vector<std::string>{"hole", "below"}));
}

}  // namespace
}  // namespace engine::test
