/*
 * Feeds simulated touches and mouse input through the real player loop and compares the exact
 * sequence of handler calls with an expected list. A step queues input and runs a frame, the event
 * system hits an image, and recorders on it or a parent append "label:event" to one shared log.
 * Take empties that log as it reads it, so an expectation covers just the steps since the previous
 * Take. Touch points are canvas units from the screen's centre, while event data holds screen
 * pixels. Order within the log matters throughout: a reordered event fails as surely as a missing
 * one.
 */
#include "EventRecorder.h"
#include "EventTestScene.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Adds the log handling to the scene. Some tests call Take without looking at the result, to drop
// the setup events before the step they are about.
class DispatchTest : public EventTestScene {
  protected:
    void SetUp() override {
        EventTestScene::SetUp();
        // The log is a static that outlives a single test, so entries left by an earlier one would
        // show up in the first expectation.
        EventLog().clear();
    }
    // Everything logged since the last call.
    static Log Take() { return std::exchange(EventLog(), {}); }
};

// The icon is on top and is hit, but has no handler, so the event climbs to the panel. There it
// reaches both enabled recorders in the order they were added.
TEST_F(DispatchTest, TapReachesEveryHandlerOfTheNearestParentOnce) {
    Image* panel = MakeImage("panel", canvas, {400, 400});
    panel->sceneObject()->AddComponent<PressRecorder>()->label = "first";
    auto* second = panel->sceneObject()->AddComponent<PressRecorder>();
    second->label = "second";
    MakeImage("icon", panel->sceneObject(), {100, 100});  // hit, but handles nothing
    // A disabled handler is skipped.
    auto* off = panel->sceneObject()->AddComponent<PressRecorder>();
    off->label = "off";
    // This component would log "off:down" and more if enabled state were ignored, so its absence
    // from the list below is the check.
    off->SetEnabled(false);

    Tap({10, 10});
    // The simulated mouse of the finger adds nothing, now or after the lift.
    player.RunFrames(2);
    // One event goes to both handlers before the next event starts, hence down, down, up, up
    // rather than two complete sequences.
    EXPECT_EQ(Take(), (Log{"first:down", "second:down", "first:up", "second:up", "first:click",
                           "second:click"}));
    const PointerEventData& d = second->last;
    EXPECT_EQ(d.pointerId, 0);
    EXPECT_EQ(d.button, PointerButton::Left);
    EXPECT_EQ(d.clickCount, 1);
    // The finger's canvas point (10, 10) plus the centre (800, 450) gives the screen position
    // (810, 460).
    EXPECT_EQ(d.pressPosition, Vector2(810, 460));
    // The raycast keeps the object that was hit, even though its parent handled the event.
    EXPECT_EQ(d.pointerCurrentRaycast.object->name(), "icon");
    EXPECT_EQ(d.pressEventCamera(), nullptr);  // a canvas without a camera

    // The panel is 400 wide and centred, so it ends at 200 and a tap at 300 misses it.
    Tap({300, 300});  // outside the panel
    EXPECT_EQ(Take(), Log{});
}

// The button spans -50 to 50, so the finger lifts well off it. The up still goes to the object
// that took the press, but a click also needs the release to be over it.
TEST_F(DispatchTest, ReleaseOutsideThePressTargetGivesNoClick) {
    MakeImage("button", canvas, {100, 100})->sceneObject()->AddComponent<PressRecorder>();
    Down({0, 0});
    Move({200, 0});
    Up({200, 0});
    EXPECT_EQ(Take(), (Log{"button:down", "button:up"}));
}

// Press and drag find their targets separately. The button is nearest for the press, and since it
// has no drag handler the drag climbs to the list.
TEST_F(DispatchTest, DragTakenByAParentReleasesThePressAndCancelsTheClick) {
    Image* list = MakeImage("list", canvas, {400, 400});
    list->sceneObject()->AddComponent<DragRecorder>();
    MakeImage("button", list->sceneObject(), {100, 100})
        ->sceneObject()
        ->AddComponent<PressRecorder>();

    Down({0, 0});
    EXPECT_EQ(Take(), (Log{"button:down", "list:init"}));
    Move({0, 30});
    // 30 px is past the drag threshold. Because the drag belongs to another object than the press,
    // the button gets its up between the begin and the first drag, all within one frame.
    EXPECT_EQ(Take(), (Log{"list:begin", "button:up", "list:drag"}));
    Move({0, 0});  // back over the button: the click stays cancelled
    Up({0, 0});
    // The pointer is over the button, which takes no drops, so the drop climbs to the list. It
    // comes before the end of the drag.
    EXPECT_EQ(Take(), (Log{"list:drag", "list:drop", "list:end"}));
}

// Here one object holds both press and drag, so the press survives the drag. At x 40 the finger is
// still on the knob, which reaches to 100, and the click is therefore kept.
TEST_F(DispatchTest, ReleaseAfterADragOfThePressTargetIsUpThenClickThenEnd) {
    MakeImage("knob", canvas, {200, 200})->sceneObject()->AddComponent<DragRecorder>();
    Down({0, 0});
    Move({40, 0});
    Take();
    Up({40, 0});
    EXPECT_EQ(Take(), (Log{"knob:up", "knob:click", "knob:drop", "knob:end"}));
}

// Distance is measured from the press point and not per frame: (6, 7) is √85, about 9.2, and (6,
// 8) is exactly 10, which already counts.
TEST_F(DispatchTest, DragBeginsAtTheThresholdAndDragsOnlyInFramesWithMovement) {
    auto* knob = MakeImage("knob", canvas, {400, 400})->sceneObject()->AddComponent<DragRecorder>();
    Down({0, 0});
    Take();
    Move({6, 0});
    Move({6, 7});  // 9.2 px from the press
    EXPECT_EQ(Take(), Log{});
    Move({6, 8});  // 10 px
    EXPECT_EQ(Take(), (Log{"knob:begin", "knob:drag"}));
    EXPECT_TRUE(knob->last.dragging);
    // The delta is the movement of this frame, from (6, 7) to (6, 8), and not the 10 px covered
    // since the press.
    EXPECT_EQ(knob->last.delta, Vector2(0, 1));
    player.RunFrames(3);  // the finger rests
    EXPECT_EQ(Take(), Log{});
    Move({50, 8});
    EXPECT_EQ(Take(), Log{"knob:drag"});
    // The resting frames leave no trace in the delta: 50 - 6 = 44.
    EXPECT_EQ(knob->last.delta, Vector2(44, 0));

    // With a threshold of zero, a single pixel starts the drag.
    events->SetPixelDragThreshold(0);
    Up({50, 8});
    Take();
    Down({0, 0});
    Move({1, 0});
    EXPECT_EQ(Take(), (Log{"knob:down", "knob:init", "knob:begin", "knob:drag"}));
}

// Passes its drag on to another object, as drag sensors pick a receiver.
class DragForwarder : public Behaviour,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    // Must be set before a drag begins, since the three handlers below read it at the time of the
    // event.
    Ref<SceneObject> receiver;
    void OnBeginDrag(PointerEventData& d) override {
        // The same event data is passed along, so changes made by the receiver would be visible to
        // the event system, and pointerDrag still names the forwarding object.
        ExecuteEvents::Execute(receiver.get(), &IBeginDragHandler::OnBeginDrag, d);
    }
    void OnDrag(PointerEventData& d) override {
        ExecuteEvents::Execute(receiver.get(), &IDragHandler::OnDrag, d);
    }
    void OnEndDrag(PointerEventData& d) override {
        ExecuteEvents::Execute(receiver.get(), &IEndDragHandler::OnEndDrag, d);
    }
};

// The sensor has no handler for init or drop, so neither reaches the receiver, although its
// recorder could log both. The drop looks under the pointer, where the receiver never is.
TEST_F(DispatchTest, AHandlerForwardsItsDragToAnotherObject) {
    // The receiver lies elsewhere and is never under the pointer.
    auto* receiver = MakeImage("receiver", canvas, {50, 50}, {500, 0})
                         ->sceneObject()
                         ->AddComponent<DragRecorder>();
    auto* sensor =
        MakeImage("sensor", canvas, {200, 200})->sceneObject()->AddComponent<DragForwarder>();
    sensor->receiver = receiver->sceneObject();

    Down({0, 0});
    Move({0, 20});
    Move({0, 40});
    Up({0, 40});
    EXPECT_EQ(Take(), (Log{"receiver:begin", "receiver:drag", "receiver:drag", "receiver:end"}));
    // Forwarding does not change who owns the drag: the event system still holds the sensor.
    EXPECT_EQ(receiver->last.pointerDrag.get(), sensor->sceneObject());
}

// Image "a" covers x -150 to -50 and "b" covers 50 to 150, both inside the panel's -200 to 200.
// Enter and exit run from the child up to the parent.
TEST_F(DispatchTest, MouseHoverEntersAndExitsOnlyWhatThePointerCrosses) {
    Image* panel = MakeImage("panel", canvas, {400, 200});
    panel->sceneObject()->AddComponent<HoverRecorder>();
    MakeImage("a", panel->sceneObject(), {100, 100}, {-100, 0})
        ->sceneObject()
        ->AddComponent<HoverRecorder>();
    MakeImage("b", panel->sceneObject(), {100, 100}, {100, 0})
        ->sceneObject()
        ->AddComponent<HoverRecorder>();

    Input::QueueMouseMove(kCentre + Vector2(-100, 0));
    player.Frame();
    EXPECT_EQ(Take(), (Log{"a:enter", "panel:enter"}));
    Input::QueueMouseMove(kCentre + Vector2(100, 0));
    player.Frame();
    // The panel is a parent of both the old and the new target, so the pointer never left it and
    // it gets no event.
    EXPECT_EQ(Take(), (Log{"a:exit", "b:enter"}));
    EXPECT_TRUE(events->IsPointerOverObject());
    // Still on the screen, whose half width is 800, but outside the panel.
    Input::QueueMouseMove(kCentre + Vector2(700, 0));
    player.Frame();
    EXPECT_EQ(Take(), (Log{"b:exit", "panel:exit"}));
    EXPECT_FALSE(events->IsPointerOverObject());
}

// A mouse button has its own pointer id and keeps its own click count.
TEST_F(DispatchTest, MouseButtonsArePointersOfTheirOwn) {
    auto* target =
        MakeImage("target", canvas, {100, 100})->sceneObject()->AddComponent<PressRecorder>();
    Input::QueueMouseMove(kCentre);
    Input::QueueMouseDown(1);
    player.Frame();
    EXPECT_EQ(target->last.button, PointerButton::Right);
    EXPECT_EQ(target->last.pointerId, EventSystem::kMouseRightId);
    Input::QueueMouseUp(1);
    player.Frame();
    EXPECT_EQ(Take(), (Log{"target:down", "target:up", "target:click"}));

    // A quick second click counts up.
    for (int i = 0; i < 2; ++i) {
        Input::QueueMouseDown(0);
        player.Frame();
        Input::QueueMouseUp(0);
        player.Frame();
    }
    // The earlier right click is not included. A count shared between the buttons would give 3
    // here.
    EXPECT_EQ(target->last.clickCount, 2);
}

// Switching off in the middle of a drag closes what is open, with up and end, but gives neither
// click nor drop, as the user did not release anything.
TEST_F(DispatchTest, SwitchingTheEventSystemOffEndsThePointerWithoutAClick) {
    MakeImage("knob", canvas, {200, 200})->sceneObject()->AddComponent<DragRecorder>();
    Down({0, 0});
    Move({30, 0});
    Take();
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(Take(), (Log{"knob:up", "knob:end"}));
    // The finger goes on moving and lifts while the system is off, and none of it may arrive, now
    // or later.
    Move({60, 0});
    Up({60, 0});
    EXPECT_EQ(Take(), Log{});

    events->SetEnabled(true);
    Tap({0, 0});
    // After switching on again the tap runs as a new press, with nothing left of the interrupted
    // drag. It has no begin because the finger did not move.
    EXPECT_EQ(Take(), (Log{"knob:down", "knob:init", "knob:up", "knob:click"}));
}

}  // namespace
}  // namespace engine::test
