/*
 * Drives a 2D camera controller with queued touches and direct calls, then reads the camera's
 * position and size and the hooks it raised. A recording subclass turns the hooks into a list of
 * strings, so their order can be checked as well. The expected numbers rest on a 1000 x 500 screen
 * with an orthographic size of 5: 50 pixels make one world unit, and the screen centre is world
 * zero. Map sizes count 100 to the world unit. Touches are played one frame at a time, since
 * inertia and spring-back advance per frame.
 */
#include "client/cameras/Camera2D.h"

#include <cmath>

#include "engine/physics/Colliders2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/client/cameras/CameraFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// Records the hooks in the order they are raised.
class RecordingCamera2D : public Camera2D {
  public:
    Calls_ calls;
    std::vector<float> tweenSizes;

  protected:
    // Stores the size at each call, so the first entry shows where a tween began and the last
    // where it ended.
    void OnTween() override { tweenSizes.push_back(viewSize()); }
    void OnTouch(const engine::Vector3&) override { calls.push_back("Touch"); }
    void OnTouchRelease(const engine::Vector3&) override { calls.push_back("TouchRelease"); }
    void OnMoveStart() override { calls.push_back("MoveStart"); }
    void OnMoveEnd() override { calls.push_back("MoveEnd"); }
    // The world x is rounded to a whole number so that the text does not depend on float error.
    void OnDragStart(const engine::Vector3& p) override {
        calls.push_back("DragStart " + std::to_string(int(std::lround(p.x))));
    }
    void OnDrag(const engine::Vector3& p) override {
        calls.push_back("Drag " + std::to_string(int(std::lround(p.x))));
    }
    void OnDragEnd() override { calls.push_back("DragEnd"); }
    void OnClick(engine::Node* n) override { calls.push_back("Click " + n->sceneObject()->name()); }
    void OnPress(engine::Node* n) override { calls.push_back("Press " + n->sceneObject()->name()); }
};

class Camera2DTest : public CameraFixture {
  protected:
    Camera2DTest() {
        ctrl = object->AddComponent<RecordingCamera2D>();
        // Half of this is 500 world units, far beyond where the panning tests go, so the map
        // bounds do not interfere; tests of the clamp set a smaller map.
        ctrl->mapSize = {100000, 100000};
        player.Frame();
    }

    // An object that a touch can hit, through its collider. The tag decides whether a moving
    // finger drags it or pans the camera.
    engine::SceneObject* Building(const char* name, engine::Vector2 at, const char* tag = "") {
        auto* o = engine::SceneObject::Create(name);
        o->node()->SetPosition({at.x, at.y, 0});
        if (*tag) o->SetTag(tag);
        o->AddComponent<engine::BoxCollider2D>();
        return o;
    }

    RecordingCamera2D* ctrl = nullptr;
};

TEST_F(Camera2DTest, MapClampUsesTheViewportFractionInXOnly) {
    cam->SetRect({0, 0, 0.5f, 1});
    ctrl->mapSize = {2000, 1500};
    ctrl->mapExpand = {1, 2, 3, 4};  // top, right, bottom, left
    // hx = (1000 - 0.5 * 2 * 5 * 100) / 100 = 5, hy = (750 - 500) / 100 = 2.5.
    ctrl->MoveTo({100, -100, 0});
    // The expansion of a side widens its bound: 7 on the right, and -5.5 at the bottom.
    EXPECT_FLOAT_EQ(position().x, 5 + 2);
    EXPECT_FLOAT_EQ(position().y, -2.5f - 3);
    // The z of the request is ignored and the camera keeps its own.
    EXPECT_FLOAT_EQ(position().z, -10);
    ctrl->MoveTo({-100, 100, 0});
    EXPECT_FLOAT_EQ(position().x, -5 - 4);
    EXPECT_FLOAT_EQ(position().y, 2.5f + 1);
    // A view larger than the map: below the lower bound goes there, the rest to the upper.
    ctrl->mapSize = {200, 200};
    ctrl->mapExpand = {};
    ctrl->MoveTo({-100, 0, 0});
    EXPECT_FLOAT_EQ(position().x, 4);  // -hx with hx = (100 - 500) / 100
    // The bounds have crossed: the lower is 4 and the upper -4. 100 is not below the lower one, so
    // it is cut to the upper.
    ctrl->MoveTo({100, 0, 0});
    EXPECT_FLOAT_EQ(position().x, -4);
}

TEST_F(Camera2DTest, ZoomKeepsTheWorldPointUnderTheFocus) {
    const engine::Vector3 focus{800, 400, 0};
    const engine::Vector3 before = cam->ScreenToWorldPoint(focus);
    // The focus lies (6, 3) world units from the centre at size 5 but (4.8, 2.4) at size 4, so the
    // camera has to move by (1.2, 0.6) to keep the point in place.
    ctrl->Zoom(50, focus);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);
    const engine::Vector3 after = cam->ScreenToWorldPoint(focus);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    ctrl->Zoom(-10000, focus);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 10);  // the hard limit

    // With equal limits there is no range left, and zooming in keeps the size at 10.
    ctrl->zoomInLimit = ctrl->zoomOutLimit;
    ctrl->Zoom(100, focus);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 10);
}

TEST_F(Camera2DTest, ZoomMoveFollowsTheFingersWithinTheSoftLimits) {
    const engine::Vector3 centre{500, 250, 0};
    // The focus is the screen centre, so the zoom itself shifts nothing and the whole movement
    // comes from the third argument, in pixels. The camera goes against it by 0.0065 units per
    // pixel, and the size may pass its limit by 0.6.
    ctrl->ZoomMove(-10000, centre, {100, -40, 0});
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 10 + 0.6f);
    EXPECT_NEAR(position().x, -100 * 0.0065f, 1e-5f);
    EXPECT_NEAR(position().y, 40 * 0.0065f, 1e-5f);
    ctrl->ZoomMove(10000, centre, {});
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4 - 0.6f);
}

TEST_F(Camera2DTest, PinchOvershootSpringsBackPerFrameAndReclamps) {
    ctrl->mapSize = {4000, 2400};
    Begin(0, {400, 250});
    Begin(1, {600, 250});
    // Both moves are queued before one frame, so the pinch arrives as a single change of 200
    // pixels.
    engine::Input::QueueTouchMove(0, {300, 250});
    engine::Input::QueueTouchMove(1, {700, 250});
    player.Frame();  // 200 -> 400 pixels apart: the size drops by 4, floored at 3.4
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.4f);
    // Puts the camera on the upper bound, 12 - 3.4 = 8.6. As the size grows back by 0.05 a frame,
    // that bound sinks by the same amount and the camera has to be clamped again.
    ctrl->MoveTo({0, 100, 0});
    EXPECT_FLOAT_EQ(position().y, (1200 - 340) / 100.0f);
    engine::Input::QueueTouchEnd(0, {300, 250});
    engine::Input::QueueTouchEnd(1, {700, 250});
    player.Frame();
    // The frame that lifts the fingers does not spring back yet, so the model starts from 3.4 and
    // takes its first step in the next frame.
    float size = 3.4f;
    int frames = 0;
    while (size < 4) {
        player.Frame();
        size = std::min(size + 0.05f, 4.0f);
        ++frames;
        ASSERT_NEAR(cam->orthographicSize(), size, 1e-5f) << frames;
        ASSERT_NEAR(position().y, (1200 - size * 100) / 100, 1e-4f) << frames;
    }
    EXPECT_GE(frames, 12);  // 0.6 in steps of 0.05, float rounding may add one
    player.Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);
}

TEST_F(Camera2DTest, PanMomentumDecaysPerFrameToTheCutOff) {
    Begin(0, {500, 250});
    MoveTo(0, {510, 250});  // the first movement only records where the finger is
    EXPECT_EQ(position().x, 0);
    MoveTo(0, {560, 250});  // one world unit: the camera goes the other way
    float expected = -1;
    // The momentum is the last movement after one decay, 0.925 units.
    float momentum = 1 * (1 - 0.075f);
    EXPECT_NEAR(position().x, expected, 1e-5f);
    EXPECT_EQ(ctrl->calls, (Calls_{"Touch", "MoveStart"}));
    End(0, {560, 250});
    expected -= momentum;
    momentum *= 1 - 0.075f;
    EXPECT_NEAR(position().x, expected, 1e-4f);
    int coasting = 0;
    // Repeats the controller's steps in the same order, move first and then decay. Swapping them
    // would make every step 7.5 percent too short.
    while (momentum >= 0.001f) {
        expected -= momentum;
        momentum *= 1 - 0.075f;
        ++coasting;
    }
    // 0.925^n falls below 0.001 after this many frames in all.
    const int total = int(std::ceil(std::log(0.001) / std::log(0.925)));
    // The two decays before the loop are added. ln 0.001 / ln 0.925 is about 88.6, so 89 decays in
    // all and 87 of them in the loop.
    EXPECT_EQ(coasting + 2, total);
    player.RunFrames(coasting);
    EXPECT_NEAR(position().x, expected, 1e-3f);
    // Below the cut-off the momentum becomes exactly zero, so the further frames do not creep.
    EXPECT_EQ(ctrl->_Momentum, engine::Vector2::zero);
    player.RunFrames(3);
    EXPECT_NEAR(position().x, expected, 1e-3f);
    EXPECT_EQ(ctrl->calls, (Calls_{"Touch", "MoveStart", "MoveEnd"}));
}

TEST_F(Camera2DTest, NoDecayMeansNoOneFingerPanButPinchStillZooms) {
    ctrl->moveDecay = 0;
    Begin(0, {500, 250});
    MoveTo(0, {510, 250});
    MoveTo(0, {600, 250});
    End(0, {600, 250});
    player.RunFrames(5);
    EXPECT_FLOAT_EQ(position().x, 0);
    Begin(0, {400, 250});
    Begin(1, {600, 250});
    engine::Input::QueueTouchMove(1, {650, 250});
    // Pinching does not go through the decay setting: the fingers move from 200 to 250 pixels
    // apart and the size drops from 5 to 4.
    player.Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);
}

TEST_F(Camera2DTest, DragOfADragableObjectRaisesDragHooksInOrder) {
    // World x 2 is pixel 500 + 2 * 50 = 600, where the finger goes down.
    Building("crate", {2, 0}, "Dragable");
    Begin(0, {600, 250});
    MoveTo(0, {610, 250});
    MoveTo(0, {650, 250});
    MoveTo(0, {700, 250});
    End(0, {700, 250});
    // The move to 610 raises no hook. Pixel 650 is world 3 and starts the drag, and 700 is world
    // 4. On release DragEnd comes after TouchRelease, and no Click follows.
    EXPECT_EQ(ctrl->calls,
              (Calls_{"Touch", "Press crate", "DragStart 3", "Drag 4", "TouchRelease", "DragEnd"}));
    EXPECT_FLOAT_EQ(position().x, 0);
}

TEST_F(Camera2DTest, TapClicksButAPanThatBeganOnAnObjectDoesNot) {
    Building("house", {0, 0});
    Begin(0, {500, 250});
    End(0, {500, 250});
    EXPECT_EQ(ctrl->calls, (Calls_{"Touch", "Press house", "TouchRelease", "Click house"}));
    ctrl->calls.clear();
    Begin(0, {500, 250});
    MoveTo(0, {510, 250});
    MoveTo(0, {540, 250});
    End(0, {540, 250});
    // Once the touch has become a pan, lifting the finger raises MoveEnd in place of TouchRelease
    // and Click.
    EXPECT_EQ(ctrl->calls, (Calls_{"Touch", "Press house", "MoveStart", "MoveEnd"}));
}

// A 200 x 200 panel on the "UI" layer at the screen centre.
engine::EventSystem* UIPanel() {
    auto* events = engine::SceneObject::Create("events")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::SceneObject::Create("canvas")->AddComponent<engine::Canvas>();
    auto* panel =
        engine::SceneObject::CreateWithNode<engine::RectNode>("panel", canvas->sceneObject());
    panel->nodeAs<engine::RectNode>()->SetSizeDelta({200, 200});
    // The Image is the part a pointer can hit; a bare rect would let the touch through to the
    // world.
    panel->AddComponent<engine::Image>();
    panel->SetLayer(5);
    return events;
}

TEST_F(Camera2DTest, ATouchOnUILocksUntilEveryFingerIsLifted) {
    engine::EventSystem* events = UIPanel();
    player.Frame();
    // Set by hand so that leftover inertia can be told apart from finger movement.
    ctrl->_Momentum = {1, 0};
    Begin(0, {500, 250});  // the panel sits at the screen centre
    EXPECT_TRUE(ctrl->_Lock);
    EXPECT_FLOAT_EQ(position().x, 0);  // no inertia in the locking frame
    MoveTo(0, {900, 250});
    // The finger went 400 pixels, which would be 8 units as a pan; the single unit is the momentum
    // alone.
    EXPECT_FLOAT_EQ(position().x, -1);  // the old momentum coasts; the finger does nothing
    End(0, {900, 250});
    EXPECT_EQ(ctrl->calls, (Calls_{"TouchRelease"}));
    player.Frame();
    EXPECT_FALSE(ctrl->_Lock);
    EXPECT_TRUE(events->enabled());
}

TEST_F(Camera2DTest, ATapReleasedOverUIDoesNotClick) {
    UIPanel();
    // World x 8 is pixel 900, to the right of the panel, which covers 400 to 600.
    Building("house", {8, 0});
    player.Frame();
    Begin(0, {900, 250});
    // The press counted for the house, but the place of release decides about the click, and here
    // that is the panel.
    End(0, {500, 250});
    EXPECT_EQ(ctrl->calls, (Calls_{"Touch", "Press house", "TouchRelease"}));
}

TEST_F(Camera2DTest, TweensShowTheStartFirstAndIgnoreRepeatedRequests) {
    ctrl->TweenSizeTo(8, 0.5f);
    ASSERT_FALSE(ctrl->tweenSizes.empty());
    // The first value is reported inside the call, since no frame has run yet.
    EXPECT_FLOAT_EQ(ctrl->tweenSizes.front(), 5);
    ctrl->TweenSizeTo(2, 0.5f);  // ignored, but the size to go back to is renewed
    EXPECT_FLOAT_EQ(ctrl->_TweenSize, 5);
    player.RunFrames(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
    EXPECT_FLOAT_EQ(ctrl->tweenSizes.back(), 8);

    ctrl->TweenPosTo({3, 0, 50}, 0.5f);
    EXPECT_TRUE(ctrl->_TweenPosTask.running());
    ctrl->TweenPosTo({-3, 0, 0}, 0.5f);
    ctrl->TweenPosBy({1, 1, 0}, 0.5f);
    // While a position tween runs, the request is refused and the returned time is 0.
    EXPECT_FLOAT_EQ(ctrl->TweenPosToInBoundAtSpeed({9, 9, 0}, 1), 0);
    player.RunFrames(40);
    EXPECT_EQ(position(), (engine::Vector3{3, 0, -10}));  // z kept
    EXPECT_FALSE(ctrl->_TweenPosTask.running());
    EXPECT_FLOAT_EQ(ctrl->TweenPosToInBoundAtSpeed(position(), 1), 0);
    EXPECT_FLOAT_EQ(ctrl->TweenPosToInBoundAtSpeed({3, 0, 0}, 0), 0);  // no speed: nothing
    EXPECT_FALSE(ctrl->_TweenPosTask.running());

    // From (3, 0) to (6, 4) is a distance of 5, which takes 0.5 s at speed 10.
    EXPECT_NEAR(ctrl->TweenPosToInBoundAtSpeed({6, 4, 0}, 10), 0.5f, 1e-6f);
    player.RunFrames(40);
    EXPECT_NEAR(position().x, 6, 1e-4f);
    EXPECT_NEAR(position().y, 4, 1e-4f);
    // The second TweenPosTo, ignored, still recorded where the camera was then.
    const engine::Vector3 back = ctrl->_TweenPosition;
    EXPECT_GT(back.x, 0);
    EXPECT_LT(back.x, 3);
    // Goes back to the recorded size and position, not to the camera's initial place.
    ctrl->TweenAllBack();
    player.RunFrames(70);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    EXPECT_EQ(position(), back);
}

TEST_F(Camera2DTest, SubCameraFollowsTheViewSize) {
    auto* sub = engine::SceneObject::Create("sub")->AddComponent<engine::Camera>();
    ctrl->subCamera = sub;
    ctrl->Zoom(50, {500, 250, 0});
    // A perspective camera gets the size converted to an angle, here 4 * 4.9 + 10 = 29.6, while an
    // orthographic one takes the size as it is.
    EXPECT_FLOAT_EQ(sub->fieldOfView(), 4 * 4.9f + 10);
    sub->SetOrthographic(true);
    ctrl->Zoom(50, {500, 250, 0});
    EXPECT_FLOAT_EQ(sub->orthographicSize(), 4);  // held at the limit
}

}  // namespace
}  // namespace client::testing
