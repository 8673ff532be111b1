// Handlers that switch the event system off or destroy objects while it
// dispatches: processing stops cleanly and nothing freed is touched.
#include <functional>

#include "EventRecorder.h"
#include "EventTestScene.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Logs press, release, click and scroll and runs an action on one of them.
class Meddler : public Behaviour,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IInitializePotentialDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IScrollHandler {
  public:
    std::string on;  // "down", "up", "click" or "scroll"
    // Runs at most once per assignment, so a loop has to set it again for each round.
    std::function<void()> action;

    void OnPointerDown(PointerEventData&) override { Hit("down"); }
    void OnPointerUp(PointerEventData&) override { Hit("up"); }
    void OnPointerClick(PointerEventData&) override { Hit("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Hit("init"); }
    void OnDrag(PointerEventData&) override { Hit("drag"); }
    void OnEndDrag(PointerEventData&) override { Hit("end"); }
    void OnScroll(PointerEventData&) override { Hit("scroll"); }

  private:
    // Logs before acting, so the event that triggers the action stands ahead of any events the
    // action itself causes.
    void Hit(const std::string& what) {
        EventLog().push_back(sceneObject()->name() + ":" + what);
        // The member is emptied before the call. Switching the system off sends further events to
        // this same handler, and an "up" among them would otherwise run the action again from
        // inside itself.
        if (what == on && action) std::exchange(action, nullptr)();
    }
};

class HandlerSafetyTest : public EventTestScene {
  protected:
    SceneObject* panel = nullptr;
    SceneObject* icon = nullptr;
    Meddler* meddler = nullptr;

    // The icon covers the middle of the panel and handles nothing. A press at the centre thus hits
    // the icon but is handled by the panel, which lets a test destroy the hit object and keep the
    // handler.
    void SetUp() override {
        EventTestScene::SetUp();
        EventLog().clear();
        panel = MakeImage("panel", canvas, {400, 400})->sceneObject();
        meddler = panel->AddComponent<Meddler>();
        panel->AddComponent<HoverRecorder>();
        icon = MakeImage("icon", panel, {100, 100})->sceneObject();
    }
    static Log Take() { return std::exchange(EventLog(), {}); }
};

// The switch-off sends the closing events that are still due, and the interrupted step must not
// send them a second time or carry on with the next event.
TEST_F(HandlerSafetyTest, SwitchingOffInAHandlerStopsTheFrameAndEndsThePointersOnce) {
    struct Case {
        const char* on;
        Log expected;
    };
    // During "down" the press is already open, so up and exit follow, and init is never reached.
    // During "up" the up has been delivered, so just the exit remains and the click is dropped.
    // During "click" again just the exit is left.
    const Case cases[] = {
        {"down", {"panel:enter", "panel:down", "panel:up", "panel:exit"}},
        {"up", {"panel:enter", "panel:down", "panel:init", "panel:up", "panel:exit"}},
        {"click",
         {"panel:enter", "panel:down", "panel:init", "panel:up", "panel:click", "panel:exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        // The previous round left the system switched off.
        events->SetEnabled(true);
        meddler->on = c.on;
        meddler->action = [this] { events->SetEnabled(false); };
        Tap({0, 0});
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(EventSystem::current(), nullptr);
        // The pointer's data must be gone too, or a later frame could continue a press that has
        // already ended.
        EXPECT_EQ(events->pointer(0), nullptr);
        // Resets the input and runs a frame while the system is still off, so nothing of this
        // round reaches the next.
        Input::Reset();
        player.Frame();
    }
}

// Both touches arrive in one frame and the first one's handler switches the system off. Handling
// the second anyway would create a new pointer in a system that is no longer active.
TEST_F(HandlerSafetyTest, OtherTouchesOfTheFrameDoNotRefillASwitchedOffSystem) {
    meddler->on = "down";
    meddler->action = [this] { events->SetEnabled(false); };
    Input::QueueTouchBegin(0, kCentre);
    Input::QueueTouchBegin(1, kCentre + Vector2(10, 0));
    player.Frame();
    EXPECT_EQ(Take(), (Log{"panel:enter", "panel:down", "panel:up", "panel:exit"}));
    EXPECT_EQ(events->pointer(0), nullptr);
    EXPECT_EQ(events->pointer(1), nullptr);
}

TEST_F(HandlerSafetyTest, SwitchingOffWhileVanishedFingersAreLetGo) {
    Input::QueueTouchBegin(0, kCentre);
    Input::QueueTouchBegin(1, kCentre + Vector2(10, 0));
    player.Frame();
    Take();
    meddler->on = "up";
    // Finger 0 uses up the action. The up of finger 1 finds it empty and is merely logged.
    meddler->action = [this] { events->SetEnabled(false); };
    Input::Reset();  // both fingers vanish; a new one lands elsewhere
    // Lies outside the panel, and must not gain a pointer once the system is off.
    Input::QueueTouchBegin(2, kCentre + Vector2(700, 0));
    player.Frame();
    // Finger 0 is cut short by the switch-off; finger 1 ends with it.
    EXPECT_EQ(Take(), (Log{"panel:up", "panel:exit", "panel:up", "panel:exit"}));
    EXPECT_EQ(events->pointer(0), nullptr);
    EXPECT_EQ(events->pointer(1), nullptr);
}

// Immediate destruction of the event system's object is refused during its own dispatch, while the
// ordinary kind is put off. Unlike a switch-off, the frame therefore carries on to init, and up
// and exit follow when the object goes.
TEST_F(HandlerSafetyTest, DestroyingTheEventSystemsObjectWaitsForTheEndOfTheFrame) {
    meddler->on = "down";
    Ref<SceneObject> host(events->sceneObject());
    meddler->action = [&host] {
        EXPECT_FALSE(Object::DestroyImmediate(host.get()));
        Object::Destroy(host.get());
    };
    Down({0, 0});
    // The reference turns false once its object is destroyed, which shows that the delayed
    // destruction did happen within this frame.
    EXPECT_FALSE(host);
    EXPECT_EQ(Take(), (Log{"panel:enter", "panel:down", "panel:init", "panel:up", "panel:exit"}));
}

TEST_F(HandlerSafetyTest, DestroyingTheObjectUnderThePointerInAHandler) {
    // The parent handles the events; the hit child goes away in its handler.
    for (const char* on : {"down", "up", "click"}) {
        SCOPED_TRACE(on);
        // Created anew in each round, as the round before destroyed its child.
        Ref<SceneObject> child(MakeImage("child", panel, {100, 100})->sceneObject());
        meddler->on = on;
        // The child, unlike the event system's object, may be destroyed at once, even though the
        // pointer data refers to it.
        meddler->action = [&child] { EXPECT_TRUE(Object::DestroyImmediate(child.get())); };
        Tap({0, 0});
        EXPECT_FALSE(child) << "the handler did not run";
        Take();
    }
}

// Move, press and scroll are queued for the same frame, so the scroll is handled after the press
// has already removed the object it would have started from.
TEST_F(HandlerSafetyTest, DestroyingTheObjectUnderTheMouseBeforeItsScroll) {
    meddler->on = "down";
    Ref<SceneObject> child(icon);
    meddler->action = [&child] { Object::DestroyImmediate(child.get()); };
    Input::QueueMouseMove(kCentre);
    Input::QueueMouseDown(0);
    Input::QueueMouseScroll({0, 1});
    player.Frame();
    EXPECT_FALSE(child);
    // The drag and the scroll had no object left to start from.
    EXPECT_EQ(Take(), (Log{"panel:enter", "panel:down"}));
}

}  // namespace
}  // namespace engine::test
