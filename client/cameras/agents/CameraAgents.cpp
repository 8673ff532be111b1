/*
 * Forwards the 2D camera's hooks as events, to a UIMod for CameraUIAgent and ArcCamera and to Lua
 * functions for CameraHouseAgent. The UIMod agents identify a hit object by the first integer of
 * its ShareData, while the house agent sends the node itself. CameraHouseAgent also watches the
 * view size after each zoom and tells Lua when it crosses hideSize.
 */
#include "client/cameras/agents/CameraAgents.h"

#include "client/base/DataComponents.h"
#include "client/base/Debugger.h"
#include "client/scripting/LuaLookup.h"
#include "client/ui/UIEVENT.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace client {

// The id is the first entry of intData. On failure controlID is left untouched, and a null node is
// logged by the name "null".
bool HitControlId(engine::Node* node, int& controlID) {
    auto* data = node ? node->GetComponent<ShareData>() : nullptr;
    if (!data || data->intData.empty()) {
        Debugger::LogError("<Camera2D> hit object {0} carries no ShareData id",
                           {node ? node->sceneObject()->name() : std::string("null")});
        return false;
    }
    controlID = data->intData[0];
    return true;
}

namespace {

// Without a mod nothing is sent or logged; a node without an id is logged and its event dropped.
void SendHit(UIMod* mod, int eventID, engine::Node* node) {
    if (!mod) return;
    int controlID = 0;
    if (!HitControlId(node, controlID)) return;
    mod->OnEvent(eventID, controlID, UIEventValue(static_cast<engine::Object*>(node)));
}

}  // namespace

// --- CameraUIAgent ---

void CameraUIAgent::OnDragStart(const engine::Vector3&) {
    if (uiMod) uiMod->OnEvent(UIEVENT::CAMERA_DRAGSTART, 0, {});
}

void CameraUIAgent::OnClick(engine::Node* node) {
    SendHit(uiMod.get(), UIEVENT::CAMERA_CLICK, node);
}

void CameraUIAgent::OnPress(engine::Node* node) {
    SendHit(uiMod.get(), UIEVENT::CAMERA_PRESS, node);
}

// --- ArcCamera ---

ArcCamera::ArcCamera() {
    _style.switchesEventSystem = false;
    _style.moveEndOnRelease = false;
    _style.lockTestAtTouch = true;
    _style.refreshAfterSpringBack = false;
}

// Here a pan raises CAMERA_DRAGSTART, whereas CameraUIAgent raises it when an object is dragged.
void ArcCamera::OnMoveStart() {
    if (!uiMod) {
        Debugger::LogError("<ArcCamera> uiMod is not set");
        return;
    }
    uiMod->OnEvent(UIEVENT::CAMERA_DRAGSTART, 0, {});
}

void ArcCamera::OnClick(engine::Node* node) {
    SendHit(uiMod.get(), UIEVENT::CAMERA_CLICK, node);
}

// Taps land on a surface showing camera2D's render texture, so the hit is found in two stages: a
// 3D ray gives the texture coordinate, which is scaled to a pixel and turned into a 2D world
// point. On a 1024x512 texture, coordinate (0.25, 0.5) becomes pixel (256, 256). A null at any
// stage means nothing was tapped.
engine::Collider* ArcCamera::TapHit(const engine::Vector2& screenPoint) const {
    if (!camera3D || !camera2D) return nullptr;
    const auto hit = engine::Physics::Raycast(camera3D->ScreenPointToRay(screenPoint));
    if (!hit) return nullptr;
    const engine::RenderTexture* texture = camera2D->targetTexture();
    if (!texture) return nullptr;
    const engine::Vector3 pixel{hit->textureCoord.x * float(texture->width()),
                                hit->textureCoord.y * float(texture->height()), 0};
    const engine::Vector3 world = camera2D->ScreenToWorldPoint(pixel);
    return engine::Physics2D::OverlapPoint({world.x, world.y});
}

// --- CameraHouseAgent ---

void CameraHouseAgent::OnCreate() {
    Camera2D::OnCreate();
    _initSize = viewSize();
}

void CameraHouseAgent::OnStart() {
    Camera2D::OnStart();
    // A luaName of "House" looks up "House.OnEvent". Either function may be absent, and its calls
    // are then skipped.
    _onEvent = LuaLookup::Find(luaName + ".OnEvent");
    _hideFunc = LuaLookup::FindQuiet(luaName + ".OnHide");
    // Slot 0 holds the drag phase and slot 1 the position. The drag hooks test the size because
    // the list is empty until this runs.
    _value.assign(4, UIEventValue());
}

void CameraHouseAgent::ZoomAdjust() {
    // Guards the division. With a start size of 5 and a current size of 6, limits 4 and 10 become
    // 4.8 and 12.
    if (_initSize == 0) return;
    const float factor = viewSize() / _initSize;
    zoomInLimit *= factor;
    zoomOutLimit *= factor;
    hideSize *= factor;
}

void CameraHouseAgent::Zoom(float length, const engine::Vector3& focus) {
    Camera2D::Zoom(length, focus);
    // Runs after the base has zoomed, so that it sees the new size.
    CheckHide();
}

void CameraHouseAgent::ZoomMove(float length, const engine::Vector3& focus,
                                const engine::Vector3& direction) {
    Camera2D::ZoomMove(length, focus, direction);
    CheckHide();
}

// isHide holds the last state reported, so Lua is called only on a crossing. With hideSize 8,
// going from 7.9 to 8 sends true once, and staying at 9 sends nothing more.
void CameraHouseAgent::CheckHide() {
    if (!_hideFunc) return;
    const float size = viewSize();
    if (size < hideSize && isHide) {
        isHide = false;
        LuaLookup::CallLogged(_hideFunc, false);
    } else if (size >= hideSize && !isHide) {
        isHide = true;
        LuaLookup::CallLogged(_hideFunc, true);
    }
}

void CameraHouseAgent::Send(int eventID, const UIEventValue& value) {
    if (!_onEvent) return;
    LuaLookup::CallLogged(_onEvent, eventID, value);
}

// The phase is 0 for start, 1 for movement and 2 for end.
void CameraHouseAgent::SendDrag(int phase) {
    _value[0] = UIEventValue(phase);
    Send(UIEVENT::DRAGCOMP_DRAG, UIEventValue(_value));
}

void CameraHouseAgent::OnDragStart(const engine::Vector3& worldPos) {
    if (_value.size() < 2) return;
    _value[1] = UIEventValue(engine::Vector2{worldPos.x, worldPos.y});
    SendDrag(0);
}

void CameraHouseAgent::OnDrag(const engine::Vector3& worldPos) {
    if (_value.size() < 2) return;
    _value[1] = UIEventValue(engine::Vector2{worldPos.x, worldPos.y});
    SendDrag(1);
}

void CameraHouseAgent::OnDragEnd() {
    if (_value.size() < 2) return;
    // Slot 1 still holds the position from the last start or movement, so the end event carries it
    // too.
    SendDrag(2);
}

void CameraHouseAgent::OnClick(engine::Node* node) {
    Send(UIEVENT::DRAGCOMP_CLICK, UIEventValue(static_cast<engine::Object*>(node)));
}

void CameraHouseAgent::OnPress(engine::Node* node) {
    Send(UIEVENT::DRAGCOMP_PRESS, UIEventValue(static_cast<engine::Object*>(node)));
}

void CameraHouseAgent::OnMoveStart() {
    // Move events carry the pointer position, unlike drag events, which carry a world position.
    Send(UIEVENT::CAMERA_MOVESTART, UIEventValue(PointerPosition()));
}

void CameraHouseAgent::OnMoveEnd() {
    Send(UIEVENT::CAMERA_MOVEEND, UIEventValue(PointerPosition()));
}

}  // namespace client
