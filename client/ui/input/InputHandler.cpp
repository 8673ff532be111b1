/*
 * Looks up the script function once at start, so luaName must be set before then; later changes
 * have no effect.
 */
#include "client/ui/input/InputHandler.h"

#include "client/scripting/LuaLookup.h"
#include "client/ui/UIEVENT.h"
#include "engine/core/SceneObject.h"

namespace client {

void InputHandler::OnStart() {
    _onEvent = LuaLookup::Find(luaName + ".OnEvent");
}

void InputHandler::OnPointerClick(engine::PointerEventData&) {
    LuaLookup::CallLogged(_onEvent, UIEVENT::DRAGCOMP_CLICK, sceneObject());
}

}  // namespace client
