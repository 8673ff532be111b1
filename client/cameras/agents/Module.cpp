/*
 * Registers the three camera agents and the UI follower with the engine's reflection under the
 * module name "client/cameras/agents". CameraAgentsModule only hands back a record; the classes
 * are described when its callback runs, agents first and the follower second.
 */
#include "client/cameras/agents/Module.h"

#include "client/cameras/agents/CameraAgents.h"
#include "client/cameras/agents/WorldPostionToUI.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

void DescribeAgents() {
    Class<CameraUIAgent, Use::Both>("CameraUIAgent")
        .Base<Camera2D>()
        .Field("uiMod", &CameraUIAgent::uiMod);
    Class<ArcCamera, Use::Both>("ArcCamera")
        .Base<Camera2D>()
        .Field("camera2D", &ArcCamera::camera2D)
        .Field("camera3D", &ArcCamera::camera3D)
        .Field("uiMod", &ArcCamera::uiMod);
    // Of this class's public data only luaName and hideSize are registered; the event functions,
    // _initSize and isHide stay plain C++ state.
    Class<CameraHouseAgent, Use::Both>("CameraHouseAgent")
        .Base<Camera2D>()
        .Field("luaName", &CameraHouseAgent::luaName)
        .Field("hideSize", &CameraHouseAgent::hideSize)
        .Method("ZoomAdjust", &CameraHouseAgent::ZoomAdjust);
}

void DescribeFollower() {
    using W = WorldPostionToUI;
    // Play is overloaded, so each cast names the one signature meant; a bare &W::Play would be
    // ambiguous. The overload that takes an engine::Bone* is not registered.
    Class<W, Use::Both>("WorldPostionToUI")
        .Base<engine::Behaviour>()
        .Field("_camera", &W::_camera)
        .Method("Play", static_cast<void (W::*)(engine::Node*, const engine::Vector2&)>(&W::Play))
        .Method("Play",
                static_cast<void (W::*)(engine::SceneObject*, const engine::Vector2&)>(&W::Play))
        .Method("Play", static_cast<void (W::*)()>(&W::Play))
        .Method("Stop", &W::Stop);
}

}  // namespace

engine::reflect::Module CameraAgentsModule() {
    return {.name = "client/cameras/agents", .describe = [] {
                DescribeAgents();
                DescribeFollower();
            }};
}

}  // namespace client
