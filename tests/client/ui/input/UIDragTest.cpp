/*
 * Drives the drag, drop and press components with queued touches and compares the events that
 * reach UIMain.OnEvent. The fixture builds a "Bag" module by hand, Element() places parts in it,
 * At() finds where a part can be clicked, and Drag() plays a whole gesture frame by frame.
 * kDragScript replaces the recorder's OnEvent, so an entry reads as event id, control id and a
 * short form of the value. Tests run a frame after adding components and empty the record with
 * Calls() before the gesture they check.
 */
#include "client/ui/input/UIDragSensor.h"
#include "client/ui/input/UIDragger.h"
#include "client/ui/input/UIDropper.h"
#include "client/ui/input/UIPressCounter.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Value lists show as their phase and drop flag.
constexpr const char* kDragScript = R"(
function UIMain.OnEvent(uiName, id, control, v)
    if type(v) == 'userdata' and v[3] ~= nil then
        record(id, control, v[0], v[3])
    elseif type(v) == 'userdata' then
        record(id, control, string.format('%g,%g', v.x, v.y))
    else
        record(id, control, v)
    end
end
)";

// Records the drags handed to it.
class DragProbe : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    std::string_view TypeName() const override { return "DragProbe"; }
    void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// A module "Bag" on the full-screen layer, at 1/64 s frames.
class UIDragTest : public UIFixture {
  protected:
    // kDragScript must run after the base fixture has loaded its recorder, since it redefines
    // UIMain.OnEvent and calls record().
    UIDragTest() {
        StartUI();
        vm.DoString(kDragScript, "drag");
        bag = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "Bag", ui->GetLayer(UILayer::FULL)->sceneObject());
        mod = bag->AddComponent<UIMod>();
        // 1/64 is exact in binary, so summed frame times carry no rounding error: 32 frames are
        // exactly 0.5 s.
        player.SetSimulatedFrameTime(1.0 / 64);
    }

    engine::SceneObject* Element(const std::string& name, engine::Vector2 at,
                                 engine::Vector2 size = {120, 120}) {
        auto* object = engine::SceneObject::CreateWithNode<engine::RectNode>(name, bag);
        object->nodeAs<engine::RectNode>()->SetSizeDelta(size);
        object->nodeAs<engine::RectNode>()->SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        return object;
    }

    // Unclickable returns an empty text when the named part can be clicked, and fills in the
    // screen point to use. A part that is covered or off screen thus fails here and not later as a
    // puzzling missing event.
    engine::Vector2 At(const std::string& name) {
        engine::Vector2 centre;
        EXPECT_EQ(engine::InputScriptRunner::Unclickable(player, {"Bag", name}, centre), "");
        return centre;
    }

    // Takes steps + 2 frames: one for the press, one for each move and one for the release. The
    // moves are equal parts of the way and the last lands on the target, so with 4 steps a drag by
    // {20, -120} starts with a move of {5, -30}.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8) {
        engine::Input::QueueTouchBegin(0, from);
        player.Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::QueueTouchMove(0, from + (to - from) * (float(i) / float(steps)));
            player.Frame();
        }
        engine::Input::QueueTouchEnd(0, to);
        player.Frame();
    }

    // An item "Sword" (control 1) and two slots: "SlotA" tagged "slot"
    // (control 11) and "SlotB" tagged "other" (control 12).
    UIDragger* Inventory() {
        // The slots and the sword are placed clear of each other, so the pointer has to travel
        // from one to the next and At() can reach each of them.
        engine::SceneObject* slotA = Element("SlotA", {-300, 0});
        slotA->SetTag("slot");
        slotA->AddComponent<UIDropper>()->controlID = 11;
        engine::SceneObject* slotB = Element("SlotB", {300, 0});
        slotB->SetTag("other");
        slotB->AddComponent<UIDropper>()->controlID = 12;
        auto* dragger = Element("Sword", {0, -250}, {80, 80})->AddComponent<UIDragger>();
        dragger->controlID = 1;
        dragger->checkDropper = true;
        dragger->dropperTag = "slot";
        // Lets the new components run a frame, then discards anything recorded so far, so that a
        // test starts with an empty record.
        player.Frame();
        Calls();
        return dragger;
    }

    engine::SceneObject* bag = nullptr;
    UIMod* mod = nullptr;
};

// The entries trace one drag: 82 with phase 0 at the start, 83 on entering SlotA (11), 81 from the
// slot that receives the drop, and 82 with phase 1 at the end. The last field turns to 1 once a
// drop has landed. The tag decides only whether 83 is sent, not whether a drop is accepted.
TEST_F(UIDragTest, DraggerFollowsThePointerAndDropsOnAnyDropper) {
    UIDragger* sword = Inventory();
    const engine::Vector2 slotA = At("SlotA");
    const engine::Vector2 slotB = At("SlotB");
    Drag(At("Sword"), slotA);
    EXPECT_EQ(Calls(), (Calls_{"82 1 0 0", "83 1 11 0", "81 11 1", "82 1 1 1"}));
    // The drop leaves the sword centred on the slot, which is also why the second drag can pick it
    // up at SlotA's centre.
    const engine::Vector3 placed = sword->sceneObject()->node()->position();
    const engine::Vector3 slot = bag->Find("SlotA")->node()->position();
    EXPECT_NEAR(placed.x, slot.x, 1e-3);
    EXPECT_NEAR(placed.y, slot.y, 1e-3);

    // Another tag: no enter, but the drop still lands.
    Drag(slotA, slotB);
    // [3] keeps the last drop until the end sets it again; the end forgot SlotA.
    EXPECT_EQ(Calls(), (Calls_{"82 1 0 1", "81 12 1", "82 1 1 1"}));
}

TEST_F(UIDragTest, DraggerWithInvalidInputNeitherMovesNorReports) {
    UIDragger* sword = Inventory();
    const engine::Vector3 before = sword->sceneObject()->node()->position();
    // Finger 5 is never lifted, so the drag with finger 0 runs as a second touch. The dragger then
    // ignores the whole gesture: no start, no end and no change of position.
    engine::Input::QueueTouchBegin(5, {3, 3});
    player.Frame();
    Drag(At("Sword"), At("SlotA"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(sword->sceneObject()->node()->position(), before);
}

// The dragger moves another object, the marker, by the pointer's offset. The pointer travels 400
// on both axes in steps of 50, yet the marker ends just 40 from home on each. With checkDropper
// off the record holds one start, one end and phase 2 entries in between.
TEST_F(UIDragTest, OffsetNavigationStopsAtTheMoveLimit) {
    UIDragger* sword = Inventory();
    auto* marker = engine::SceneObject::Create("Marker", bag)->node();
    sword->dragObj = marker;
    sword->navigation = Navigation::offset;
    sword->moveLimit = {40, 40};
    sword->checkDropper = false;
    const engine::Vector3 home = marker->position();
    const engine::Vector2 from = At("Sword");
    Drag(from, from + engine::Vector2{400, 400});
    const Calls_ calls = Calls();
    // Guards the lines below: front() and back() need entries, and size() - 2 is unsigned and
    // would wrap around for fewer than two.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "82 1 0 0");
    EXPECT_EQ(calls.back(), "82 1 1 0");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "82 1 2 0"), long(calls.size() - 2));
    // Moved from where it was by the limit at most.
    EXPECT_NEAR(marker->position().x, home.x + 40, 1e-3);
    EXPECT_NEAR(marker->position().y, home.y + 40, 1e-3);
}

// The first move decides where a drag goes. {20, -120} in 4 steps starts with {5, -30}, mostly
// vertical, and is reported as 110 with value 2; {-120, 30} starts with {-30, 7.5} and gives value
// 1. The chosen probe gets the drag from begin to end and the other gets nothing.
TEST_F(UIDragTest, SensorsRouteByTheFirstStepInTheirOwnOrder) {
    // The probes lie outside the 400 x 400 sensor, so the pointer never touches them and whatever
    // they record was passed on by the sensor.
    auto* vertical = Element("Vertical", {-400, 300}, {50, 50})->AddComponent<DragProbe>();
    auto* horizontal = Element("Horizontal", {400, 300}, {50, 50})->AddComponent<DragProbe>();
    auto* sensor = Element("Sensor", {0, 0}, {400, 400})->AddComponent<UIDragSensor>();
    sensor->controlID = 4;
    sensor->vicDragger = vertical->sceneObject();
    sensor->horDragger = horizontal->sceneObject();
    player.Frame();
    Calls();
    const engine::Vector2 centre = At("Sensor");

    Drag(centre, centre + engine::Vector2{20, -120}, 4);  // mostly down
    EXPECT_EQ(vertical->calls.front(), "begin");
    EXPECT_EQ(vertical->calls.back(), "end");
    EXPECT_TRUE(horizontal->calls.empty());
    EXPECT_EQ(Calls(), (Calls_{"110 4 2", "112 4 nil"}));

    vertical->calls.clear();
    // Moves are reported as 111 only with this switch on, which is why the first drag showed just
    // its start and end.
    sensor->enableOnDragEvent = true;
    Drag(centre, centre + engine::Vector2{-120, 30}, 4);  // mostly sideways
    EXPECT_EQ(horizontal->calls.front(), "begin");
    EXPECT_TRUE(vertical->calls.empty());
    const Calls_ calls = Calls();
    EXPECT_EQ(calls.front(), "110 4 1");
    // The value starts with the x offset, so the minus sign shows that the direction to the left
    // is kept.
    EXPECT_EQ(calls[1].substr(0, 7), "111 4 -");
    EXPECT_EQ(calls.back(), "112 4 nil");
}

// Each step is 25 long against a threshold of 1000, so no direction is chosen: no 110 is sent and
// the probe hears nothing. Moves (111) and the end (112) are still reported, under control 0
// because no controlID was set.
TEST_F(UIDragTest, ShortFirstStepLeavesTheDragUnclassified) {
    auto* vertical = Element("Vertical", {-400, 300}, {50, 50})->AddComponent<DragProbe>();
    auto* sensor = Element("Sensor", {0, 0}, {400, 400})->AddComponent<UIDragSensorByPos>();
    sensor->vicDragger = vertical->sceneObject();
    sensor->dragThreshold = 1000;
    sensor->enableOnDragEvent = true;
    player.Frame();
    Calls();
    const engine::Vector2 centre = At("Sensor");
    Drag(centre, centre + engine::Vector2{0, -100}, 4);
    const Calls_ calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "112 0 nil");
    for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].substr(0, 4), "111 ");
    EXPECT_TRUE(vertical->calls.empty());
}

// The object is created outside any module, so the sensor finds no UIMod above it. It logs the
// object's name and the whole object is removed, not just the sensor.
TEST_F(UIDragTest, SensorWithoutModuleIsDestroyed) {
    auto* loose = engine::SceneObject::CreateWithNode<engine::RectNode>("Loose");
    loose->AddComponent<UIDragSensor>();
    player.Frame();
    player.Frame();
    const auto errors = console.texts(engine::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Can't Find UIMod:Loose"), errors.end());
    EXPECT_EQ(player.scenes().activeScene().FindObject("Loose"), nullptr);
}

// Frames are counted from the press: 32 reach the 0.5 s delay, 28 more are 0.4375 s and too short
// for a first count at 2 per second, and 6 more pass it. The last run brings the total to 320
// frames, or 5 s.
TEST_F(UIDragTest, PressCounterSpeedsUpAlongItsCurve) {
    auto* counter = Element("Plus", {0, 0})->AddComponent<UIPressCounter>();
    counter->controlID = 6;
    counter->beginCountTime = 0.5f;
    counter->maxCount = 999;
    player.Frame();
    Calls();

    const engine::Vector2 at = At("Plus");
    engine::Input::QueueTouchBegin(0, at);
    player.Frame();
    player.RunFrames(31);  // 0.5 s held
    // Adds one failure for each unexpected event, so the output names them.
    for (auto& c : Calls()) ADD_FAILURE() << c;
    player.RunFrames(28);  // 0.45 s of counting at 2 per second
    EXPECT_TRUE(Calls().empty());
    player.RunFrames(6);
    EXPECT_EQ(Calls(), (Calls_{"161 6 nil"}));
    player.RunFrames(320 - 66);  // held 5 s in all
    const size_t rises = Calls().size();
    // 27.65 counts over 4.5 s of the curve; whole frames may add one.
    EXPECT_GE(counter->counter, 27);
    EXPECT_LE(counter->counter, 28);
    // One event was already read above, so the later ones plus that one must equal the counter:
    // each rise sends exactly one 161.
    EXPECT_EQ(rises + 1, size_t(counter->counter));
    engine::Input::QueueTouchEnd(0, at);
    player.Frame();
    EXPECT_TRUE(Calls().empty());  // counted: no click

    // A press of one frame ends long before the 0.5 s delay, so nothing is counted and the release
    // is reported as a click, 162.
    engine::Input::QueueTouchBegin(0, at);
    player.Frame();
    engine::Input::QueueTouchEnd(0, at);
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"162 6 nil"}));
}

}  // namespace
}  // namespace client::testing
