/*
 * Feeds taps, drags, zooms and pinches to camera agents and compares, in order, the calls that
 * reach a UI module or a Lua table. Objects on the map carry an id in ShareData, which turns up in
 * the module events. Calls() hands out what was recorded since it was last read, so each check
 * covers the steps since the previous one. Further tests tap through a render texture and drive an
 * agent from a script.
 */
#include "client/cameras/agents/CameraAgents.h"

#include "client/base/DataComponents.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Colliders3D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "tests/client/ui/UIFixture.h"

namespace client::testing {
namespace {

using Calls_ = std::vector<std::string>;

// The house table of the scripts, recording what the agent sends.
constexpr const char* kHouseScript = R"(
House = {}
function House.OnEvent(id, value)
    if id == 92 then
        local pos = value[1]
        if pos == nil then
            record('House', id, value[0])
        else
            record('House', id, value[0], pos.x, pos.y)
        end
    elseif id == 44 or id == 45 then
        record('House', id, value.x, value.y)
    else
        record('House', id, value.name)
    end
end
function House.OnHide(hidden) record('Hide', hidden) end
)";

// A 1000 x 500 screen, a map camera at (0, 0, -10) of view size 5 (50 pixels
// per world unit), a "bank" (id 7) at the origin and a draggable "crate" (id 9)
// at (4, 0).
class CameraAgentsTest : public UIFixture {
  protected:
    CameraAgentsTest() {
        engine::Screen::SetResolution(1000, 500);
        engine::Screen::ApplyPendingChanges();
        // Runs before a test attaches its agent, so the table exists by the time the agent's
        // luaName is looked up.
        vm.DoString(kHouseScript, "house");
        map = engine::SceneObject::Create("map");
        map->node()->SetPosition({0, 0, -10});
        cam = map->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5);
        Building("bank", {0, 0}, 7);
        // World x = 4 is screen x = 500 + 4 * 50 = 700, where the drags below take hold of the
        // crate.
        Building("crate", {4, 0}, 9)->SetTag("Dragable");
    }

    engine::SceneObject* Building(const char* name, engine::Vector2 at, int id) {
        auto* o = engine::SceneObject::Create(name);
        o->node()->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<ShareData>()->intData = {id};
        return o;
    }
    template <class A>
    A* Attach() {
        auto* agent = map->AddComponent<A>();
        // Large enough that the map's edge does not hold back the pans and tweens of these tests.
        agent->mapSize = {100000, 100000};
        return agent;
    }
    void Tap(engine::Vector2 at) {
        engine::Input::QueueTouchBegin(0, at);
        player.Frame();
        engine::Input::QueueTouchEnd(0, at);
        player.Frame();
    }
    // The first step of 5 pixels raises no event in the tests below, so a drag is first reported
    // at `to`. The next 50 pixels give a movement after that start, and the finger lifts at the
    // same point.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::QueueTouchBegin(0, from);
        player.Frame();
        engine::Input::QueueTouchMove(0, from + engine::Vector2{5, 0});
        player.Frame();
        engine::Input::QueueTouchMove(0, to);
        player.Frame();
        engine::Input::QueueTouchMove(0, to + engine::Vector2{50, 0});
        player.Frame();
        engine::Input::QueueTouchEnd(0, to + engine::Vector2{50, 0});
        player.Frame();
    }

    engine::SceneObject* map = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(CameraAgentsTest, UIAgentReportsPressClickAndDragStartToItsModule) {
    auto* agent = Attach<CameraUIAgent>();
    player.Frame();
    Tap({500, 250});  // nothing without a module
    EXPECT_TRUE(Calls().empty());

    agent->uiMod = engine::SceneObject::Create("Town")->AddComponent<UIMod>();
    Tap({500, 250});
    Drag({700, 250}, {750, 250});
    Drag({300, 250}, {350, 250});  // a pan raises nothing here
    // 42 is the press, 41 the click and 43 the start of a drag, which comes without an object. The
    // last drag begins at world x = (300 - 500) / 50 = -4, where nothing stands, so it has no
    // press to report either.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Town 42 7 bank Town", "OnEvent Town 41 7 bank Town",
                               "OnEvent Town 42 9 crate Town", "OnEvent Town 43 0 nil Town"}));
}

TEST_F(CameraAgentsTest, HouseAgentCallsItsLuaTable) {
    auto* agent = Attach<CameraHouseAgent>();
    agent->luaName = "House";
    agent->hideSize = 8;
    player.Frame();
    Tap({500, 250});
    Drag({700, 250}, {750, 250});
    Drag({300, 250}, {350, 250});
    // 93 is the press and 91 the click. 92 carries a phase and a world position: start at (750 -
    // 500) / 50 = 5, move to 6, end at 6. A pan sends 44 and 45 with screen points instead, 350
    // where it is recognised and 400 where the finger lifts.
    EXPECT_EQ(Calls(),
              (Calls_{"House 93 bank", "House 91 bank", "House 93 crate", "House 92 0 5 0",
                      "House 92 1 6 0", "House 92 2 6 0", "House 44 350 250", "House 45 400 250"}));

    // Zooming out past hideSize hides, back in shows; a pinch counts as a zoom.
    agent->Zoom(-200, {500, 250, 0});  // 5 + 4 = 9
    // From 9 to 10 the view is already past hideSize, so nothing is sent: OnHide is called on a
    // crossing, not on each zoom.
    agent->Zoom(-50, {500, 250, 0});
    agent->Zoom(150, {500, 250, 0});  // 10 - 3 = 7
    engine::Input::QueueTouchBegin(0, {400, 250});
    engine::Input::QueueTouchBegin(1, {600, 250});
    player.Frame();
    // The fingers go from 200 to 100 pixels apart, which takes the size from 7 to 9 and hides
    // again.
    engine::Input::QueueTouchMove(1, {500, 250});  // 100 pixels closer: + 2
    player.Frame();
    EXPECT_EQ(Calls(), (Calls_{"Hide true", "Hide false", "Hide true"}));

    cam->SetOrthographicSize(10);  // the map's view doubled after creation
    agent->zoomInLimit = 4;
    agent->zoomOutLimit = 10;
    agent->hideSize = 8;
    agent->_initSize = 5;
    // Scales all three values by the current size over the initial one, here 10 / 5 = 2.
    agent->ZoomAdjust();
    EXPECT_FLOAT_EQ(agent->zoomInLimit, 8);
    EXPECT_FLOAT_EQ(agent->zoomOutLimit, 20);
    EXPECT_FLOAT_EQ(agent->hideSize, 16);
}

TEST_F(CameraAgentsTest, HouseAgentWithoutTheTableSendsNothing) {
    auto* agent = Attach<CameraHouseAgent>();
    agent->luaName = "Nobody";
    player.Frame();
    Tap({500, 250});
    EXPECT_TRUE(Calls().empty());
    // The tap brings both a press and a click, yet the missing function is logged once.
    EXPECT_EQ(Errors().size(), 1u);  // the missing OnEvent only; OnHide is optional
}

// The map renders into a 512 x 256 texture shown on a quad seen by a second
// camera; a tap on the quad at texture coordinate (0.25, 0.75) is the map's
// pixel (128, 192).
TEST_F(CameraAgentsTest, ArcCameraTapsThroughTheTexturedSurface) {
    engine::RenderTexture texture(512, 256);
    auto* arc = Attach<ArcCamera>();
    arc->camera2D = cam;
    // From here the texture sets the map's pixels: 256 of them for 10 world units, or 25.6 per
    // unit, which puts bank2 at (-5, 2.5).
    cam->SetTargetTexture(&texture);
    // A bank under the map pixel (128, 192): x = (128 - 256) / 25.6, y = (192 - 128) / 25.6.
    Building("bank2", {(128 - 256) / 25.6f, (192 - 128) / 25.6f}, 11);

    auto* viewer = engine::SceneObject::Create("viewer");
    viewer->node()->SetPosition({100, 0, -10});
    auto* eye = viewer->AddComponent<engine::Camera>();
    eye->SetOrthographic(true);
    // 2 world units over 500 screen pixels, so 250 pixels per unit for the viewer.
    eye->SetOrthographicSize(1);
    arc->camera3D = eye;
    // A 4 x 2 quad facing the viewer, its UVs spanning it.
    engine::Mesh quad{"quad"};
    quad.SetVertices({{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}});
    // The tapped point (-1, 0.5) has u = (-1 + 2) / 4 = 0.25 and v = (0.5 + 1) / 2 = 0.75; times
    // 512 x 256 that is the map pixel (128, 192).
    quad.SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    auto* surface = engine::SceneObject::Create("surface");
    // Well outside the map camera's own view, which reaches 10 units to either side of x = 0.
    surface->node()->SetPosition({100, 0, 0});
    surface->AddComponent<engine::MeshCollider>()->SetSharedMesh(&quad);
    player.Frame();

    arc->uiMod = engine::SceneObject::Create("Arc")->AddComponent<UIMod>();
    // The quad point (-1, 0.5) is seen at screen (500 - 250, 250 + 125).
    Tap({250, 375});
    Drag({250, 375}, {300, 375});
    // Unlike the UI agent, this one reports no press, and the drag raises 43 although it starts on
    // the untagged bank2.
    EXPECT_EQ(Calls(), (Calls_{"OnEvent Arc 41 11 bank2 Arc", "OnEvent Arc 43 0 nil Arc"}));
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

TEST_F(CameraAgentsTest, ScriptsDriveTheControllersAndReadTheirFields) {
    auto* agent = Attach<CameraHouseAgent>();
    player.Frame();
    // Handed over as a plain Object pointer; the script still reaches the agent's own fields and
    // methods, so the binding has to go by the object's real type.
    vm.Globals().Set(std::string("agent"), static_cast<engine::Object*>(agent));
    vm.DoString(R"(
agent.luaName = 'House'
agent.hideSize = 3
agent.zoomInLimit = 2
agent.mapExpand = Vector4.New(1, 2, 3, 4)
duration = agent:TweenPosToInBoundAtSpeed(Vector3.New(3, 4, 0), 10)
again = agent:TweenPosToInBoundAtSpeed(Vector3.New(1, 1, 0), 10)
agent:ZoomAdjust()
hasCamera = agent.camera ~= nil
)",
                "drive");
    // The length is 5 in x and y, at speed 10. The target's z of 0 does not count: with the camera
    // at z = -10 it would give over 1.1 s.
    EXPECT_FLOAT_EQ(vm.Globals().Get<float>("duration"), 0.5f);
    // A second tween is turned down with 0 while the first one runs, and the camera still ends at
    // (3, 4).
    EXPECT_FLOAT_EQ(vm.Globals().Get<float>("again"), 0);
    EXPECT_TRUE(vm.Globals().Get<bool>("hasCamera"));
    EXPECT_EQ(agent->luaName, "House");
    // The view size has not changed since the agent was created, so ZoomAdjust scales by 1 and
    // leaves the limit.
    EXPECT_FLOAT_EQ(agent->zoomInLimit, 2);
    EXPECT_FLOAT_EQ(agent->mapExpand.w, 4);
    // About 0.67 s at 60 frames a second, enough for the tween of 0.5 s.
    player.RunFrames(40);
    EXPECT_NEAR(map->node()->position().x, 3, 1e-4f);
    EXPECT_NEAR(map->node()->position().y, 4, 1e-4f);
}

}  // namespace
}  // namespace client::testing
