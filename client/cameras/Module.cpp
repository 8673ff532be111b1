/*
 * Describes the camera components to the reflection system under string names. CamerasModule
 * returns a descriptor whose callback runs the three describe functions, one for each group of
 * types. Within a group, a base class or enum is registered ahead of the class that refers to it.
 */
#include "client/cameras/Module.h"

#include "client/cameras/Camera2D.h"
#include "client/cameras/Camera3DCtrl.h"
#include "client/cameras/CameraAdjust.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Use;

// Only what is listed here is registered; Zoom, Move and the underscored state are left out.
void DescribeCamera2D() {
    Class<Camera2D, Use::Both>("Camera2D")
        .Base<engine::Behaviour>()
        .Field("subCamera", &Camera2D::subCamera)
        .Field("moveDecay", &Camera2D::moveDecay)
        .Field("zoomInLimit", &Camera2D::zoomInLimit)
        .Field("zoomOutLimit", &Camera2D::zoomOutLimit)
        .Field("zoomSpeed", &Camera2D::zoomSpeed)
        .Field("zoomRestrict", &Camera2D::zoomRestrict)
        .Field("zoomOffsetSpeed", &Camera2D::zoomOffsetSpeed)
        .Field("mapSize", &Camera2D::mapSize)
        .Field("mapExpand", &Camera2D::mapExpand)
        .Property("camera", &Camera2D::camera)
        .Method("MoveTo", &Camera2D::MoveTo)
        .Method("TweenPosTo", &Camera2D::TweenPosTo)
        .Method("TweenPosBy", &Camera2D::TweenPosBy)
        .Method("TweenPosToInBound", &Camera2D::TweenPosToInBound)
        .Method("TweenPosToInBoundAtSpeed", &Camera2D::TweenPosToInBoundAtSpeed)
        .Method("TweenSizeTo", &Camera2D::TweenSizeTo)
        .Method("TweenSizeBack", &Camera2D::TweenSizeBack)
        .Method("TweenAllBack", &Camera2D::TweenAllBack)
        .Method("TweenStop", &Camera2D::TweenStop)
        .Method("Shake", &Camera2D::Shake)
        .Method("Reset", &Camera2D::Reset);
    // Adds no members of its own and names Camera2D as its base, so it has to follow that
    // registration.
    Class<UICamera2D, Use::Both>("UICamera2D").Base<Camera2D>();
}

// mapLimit is a property because writing it must go through SetMapLimit; storing to _mapLimit
// directly would leave the camera limits built from the old map. The camera property has a getter
// only.
void DescribeCamera3D() {
    Class<Camera3DCtrl, Use::Both>("Camera3DCtrl")
        .Base<engine::Behaviour>()
        .Field("distance", &Camera3DCtrl::distance)
        .Field("moveValid", &Camera3DCtrl::moveValid)
        .Field("zoomInLimit", &Camera3DCtrl::zoomInLimit)
        .Field("zoomOutLimit", &Camera3DCtrl::zoomOutLimit)
        .Field("zoomSpeed", &Camera3DCtrl::zoomSpeed)
        .Property("mapLimit", &Camera3DCtrl::mapLimit, &Camera3DCtrl::SetMapLimit)
        .Property("camera", &Camera3DCtrl::camera)
        .Method("LookAtPos", &Camera3DCtrl::LookAtPos)
        .Method("Shake", &Camera3DCtrl::Shake);
    // LookAtPos is not listed again: it is virtual, so a call through the base's member pointer
    // already reaches the gliding version.
    Class<CameraMazeCtrl, Use::Both>("CameraMazeCtrl")
        .Base<Camera3DCtrl>()
        .Field("tweenDuraPerM", &CameraMazeCtrl::tweenDuraPerM);
}

void DescribeUtilities() {
    // Registered before CameraAdjust, whose mode field has this type.
    engine::reflect::Enum<CamScaleMode>("CamScaleMode", {{"Width", CamScaleMode::Width},
                                                         {"FullScale", CamScaleMode::FullScale},
                                                         {"Height", CamScaleMode::Height}});
    Class<CameraAdjust, Use::Both>("CameraAdjust")
        .Base<engine::Behaviour>()
        .Field("designWidth", &CameraAdjust::designWidth)
        .Field("designHeight", &CameraAdjust::designHeight)
        .Field("mode", &CameraAdjust::mode)
        .Field("inverse", &CameraAdjust::inverse);
    Class<ViewportAdjust, Use::Both>("ViewportAdjust").Base<engine::Behaviour>();
}

}  // namespace

// The lambda captures nothing, and the descriptions run when it is called, not when the module
// value is built.
engine::reflect::Module CamerasModule() {
    return {.name = "client/cameras", .describe = [] {
                DescribeCamera2D();
                DescribeCamera3D();
                DescribeUtilities();
            }};
}

}  // namespace client
