/*
 * Drives a tilted perspective camera with queued touches and direct calls, then checks where it
 * ends up over the ground. Attach builds the scene and hands back the controller; Screen turns
 * ground points into finger pixels, so expected pans can be written in world units. The camera
 * sits at the looked-at point minus forward times distance, and the expected positions, bounds and
 * glide ends rest on that relation. A pixel from Screen belongs to the camera's position at the
 * time of the call.
 */
#include "client/cameras/Camera3DCtrl.h"

#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/physics/Colliders3D.h"
#include "tests/client/cameras/CameraFixture.h"

namespace client::testing {
namespace {

constexpr int kGroundLayer = 8;

// A perspective camera tilted 60 degrees down over a ground box on the
// "Draggable" layer; the looked-at point starts at the origin.
class Camera3DCtrlTest : public CameraFixture {
  protected:
    // The name goes into a static table that outlives the fixture, so the destructor takes it back
    // before other tests run.
    Camera3DCtrlTest() { engine::LayerMask::SetLayerName(kGroundLayer, "Draggable"); }
    ~Camera3DCtrlTest() override { engine::LayerMask::SetLayerName(kGroundLayer, ""); }

    template <class C = Camera3DCtrl>
    C* Attach() {
        cam->SetOrthographic(false);
        object->node()->SetLocalEulerAngles({60, 0, 0});
        auto* ground = engine::SceneObject::Create("ground");
        ground->SetLayer(kGroundLayer);
        // A box 1 high centred at -0.5 has its top face at y = 0, the plane of the ground points
        // given to Screen.
        ground->node()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
        auto* c = object->AddComponent<C>();
        // Forward is about (0, -0.87, 0.5), so at the starting distance of 10 the camera lands at
        // (0, 8.66, -5).
        c->LookAtPos({0, 0, 0});
        player.Frame();
        return c;
    }

    // The screen point that sees the ground point.
    engine::Vector2 Screen(engine::Vector3 ground) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(ground);
        return {s.x, s.y};
    }
    // Moves both fingers evenly about x = 500, so the midpoint stays put. It takes three frames:
    // one for each Begin, and one in which both moves arrive together. The fingers stay down
    // afterwards.
    void Pinch(float from, float to) {
        Begin(0, {500 - from / 2, 250});
        Begin(1, {500 + from / 2, 250});
        engine::Input::QueueTouchMove(0, {500 - to / 2, 250});
        engine::Input::QueueTouchMove(1, {500 + to / 2, 250});
        player.Frame();
    }
    void LiftBoth() {
        engine::Input::QueueTouchEnd(0, {});
        engine::Input::QueueTouchEnd(1, {});
        player.Frame();
    }
};

TEST_F(Camera3DCtrlTest, PanStartsOnlyBeyondTheDeadZone) {
    auto* ctrl = Attach();
    const engine::Vector3 start = position();
    // Finger pixels over ground points as seen before the pan.
    const engine::Vector2 down = Screen({0, 0, 0});
    // 0.19 and 0.21 lie on either side of the dead zone's edge. Passing it moves the camera by the
    // whole 0.21, not just by the part beyond the edge.
    const engine::Vector2 inside = Screen({0.19f, 0, 0});
    const engine::Vector2 beyond = Screen({0.21f, 0, 0});
    const engine::Vector2 further = Screen({0.25f, 0, 0});
    Begin(0, down);
    MoveTo(0, inside);
    EXPECT_EQ(position(), start);
    MoveTo(0, beyond);  // still measured from where the finger went down
    EXPECT_NEAR(position().x, start.x - 0.21f, 1e-3f);
    EXPECT_TRUE(ctrl->_Moved);
    MoveTo(0, further);  // once panning, any movement counts
    EXPECT_NEAR(position().x, start.x - 0.25f, 1e-3f);
    End(0, further);
    EXPECT_FALSE(ctrl->_Moved);
}

TEST_F(Camera3DCtrlTest, AfterAPinchTheRemainingFingerDoesNotPan) {
    auto* ctrl = Attach();
    const engine::Vector3 before = position();
    Pinch(200, 300);  // 100 pixels wider: the distance drops by 5, held at 6
    EXPECT_FLOAT_EQ(ctrl->distance, 6);
    const engine::Vector3 f = object->node()->forward();
    EXPECT_NEAR(position().y, before.y + f.y * 4, 1e-4f);
    EXPECT_NEAR(position().z, before.z + f.z * 4, 1e-4f);
    // Finger 0 is still down, but its moves are ignored until it lifts too; the next Begin pans
    // again.
    engine::Input::QueueTouchEnd(1, {});
    player.Frame();
    const engine::Vector3 pinched = position();
    MoveTo(0, {100, 100});
    MoveTo(0, {50, 50});
    EXPECT_EQ(position(), pinched);
    End(0, {50, 50});
    Begin(0, Screen({0, 0, 0}));
    MoveTo(0, Screen({2, 0, 0}));
    EXPECT_NEAR(position().x, pinched.x - 2, 1e-3f);
}

TEST_F(Camera3DCtrlTest, WritingDistanceLeavesTheBoundsUntilTheNextZoom) {
    auto* ctrl = Attach();
    const engine::Vector4 bounds = ctrl->_camLimit;
    const engine::Vector3 f = object->node()->forward();
    // The bounds are the map limits shifted by the camera's setback: -50 - 0.5 * 10 = -55. At
    // distance 14 they become -57, but not before a zoom, even one by 0, recomputes them.
    EXPECT_NEAR(bounds.z, -50 - f.z * 10, 1e-4f);
    ctrl->distance = 14;
    EXPECT_EQ(ctrl->_camLimit, bounds);
    ctrl->Zoom(0, {});
    EXPECT_NEAR(ctrl->_camLimit.z, -50 - f.z * 14, 1e-4f);
    ctrl->distance = 8;
    // Setting the limits recomputes at once, with the distance just written: 20 - 0.5 * 8 = 16.
    ctrl->SetMapLimit({-10, 10, -20, 20});
    EXPECT_NEAR(ctrl->_camLimit.w, 20 - f.z * 8, 1e-4f);
    // LookAtPos places without the clamp; the next move clamps.
    ctrl->LookAtPos({100, 0, 0});
    EXPECT_NEAR(position().x, 100, 1e-4f);
    ctrl->Move({0, 0, 0});
    EXPECT_NEAR(position().x, 10, 1e-4f);
    // With both limits equal, a zoom leaves the distance as it is.
    ctrl->zoomInLimit = ctrl->zoomOutLimit;
    ctrl->Zoom(3, {});
    EXPECT_FLOAT_EQ(ctrl->distance, 8);
}

TEST_F(Camera3DCtrlTest, MazeCentringJumpsAfterATapAndGlidesAfterAPan) {
    auto* ctrl = Attach<CameraMazeCtrl>();
    const engine::Vector3 f = object->node()->forward();
    Begin(0, Screen({0, 0, 0}));
    End(0, Screen({0, 0, 0}));
    ctrl->LookAtPos({5, 0, 5});
    EXPECT_NEAR(position().x, 5, 1e-4f);

    Begin(0, Screen({5, 0, 5}));
    MoveTo(0, Screen({6, 0, 5}));
    End(0, Screen({6, 0, 5}));
    // The flag outlasts the lifted finger: it makes the next LookAtPos glide and is cleared when
    // the glide ends. The tap above left it unset, hence the jump.
    EXPECT_TRUE(ctrl->_isDrag);
    const engine::Vector3 origin = position();
    const engine::Vector3 target = engine::Vector3{30, 0, 20} - f * ctrl->distance;
    // 0.01 s per unit: from about (4, 8.66, 0) to (30, 8.66, 15) is 30.02 units, so 0.3002 s.
    const float duration = 0.01f * (target - origin).magnitude();
    ctrl->LookAtPos({30, 0, 20});  // the first step runs at once
    float time = 1.0f / 60;
    EXPECT_TRUE(ctrl->_posCor.running());
    // Angle and length interpolated about the world origin.
    const auto slerp = [](engine::Vector3 a, engine::Vector3 b, float t) {
        const float la = a.magnitude(), lb = b.magnitude();
        const engine::Vector3 ua = a * (1 / la), ub = b * (1 / lb);
        // Rounding can push the dot product just past 1, where acos would return NaN.
        const float angle = std::acos(std::clamp(engine::Vector3::Dot(ua, ub), -1.0f, 1.0f));
        const engine::Vector3 perp = (ub - ua * engine::Vector3::Dot(ua, ub)).normalized();
        const engine::Vector3 dir = ua * std::cos(angle * t) + perp * std::sin(angle * t);
        return dir * (la + (lb - la) * t);
    };
    const engine::Vector3 first = slerp(origin, target, time / duration);
    EXPECT_NEAR(position().x, first.x, 1e-3f);
    EXPECT_NEAR(position().y, first.y, 1e-3f);
    EXPECT_NEAR(position().z, first.z, 1e-3f);
    int frames = 1;
    while (ctrl->_posCor.running() && frames < 200) {
        player.Frame();
        ++frames;
    }
    // 0.3002 * 60 = 18.01 rounds up to 19 steps, and running() turns false one frame later, which
    // makes 20. The count starts at 1 for the step taken inside LookAtPos.
    EXPECT_EQ(frames, int(std::ceil(duration * 60)) + 1);
    EXPECT_NEAR((position() - target).magnitude(), 0, 1e-4f);
    EXPECT_FALSE(ctrl->_isDrag);
}

TEST_F(Camera3DCtrlTest, APinchDuringTheGlideMovesItsEnd) {
    auto* ctrl = Attach<CameraMazeCtrl>();
    // Slow enough for the pinch to fall inside the glide: 21 units from x = -1 to 20 take 1.05 s,
    // about 63 frames.
    ctrl->tweenDuraPerM = 0.05f;
    const engine::Vector3 f = object->node()->forward();
    Begin(0, Screen({0, 0, 0}));
    MoveTo(0, Screen({1, 0, 0}));
    End(0, Screen({1, 0, 0}));
    ctrl->LookAtPos({20, 0, 0});
    const engine::Vector3 planned = ctrl->_targetPos;
    Pinch(200, 240);  // two units closer
    EXPECT_FLOAT_EQ(ctrl->distance, 8);
    EXPECT_NEAR((ctrl->_targetPos - (planned + f * 2)).magnitude(), 0, 1e-4f);
    LiftBoth();
    for (int i = 0; i < 200 && ctrl->_posCor.running(); ++i) player.Frame();
    EXPECT_NEAR((position() - (engine::Vector3{20, 0, 0} - f * 8)).magnitude(), 0, 1e-3f);
}

}  // namespace
}  // namespace client::testing
