/*
 * Passes show and hide events to one script function, looked up on the first report and shared by
 * all components until Clear drops it.
 */
#include "client/ui/GameObjectActiveEvent.h"

#include "client/resources/ScriptHost.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"

namespace client {

void GameObjectActiveEvent::Clear() {
    isDispatch = false;
    disPatchFunc = {};
}

void GameObjectActiveEvent::Report(bool shown) {
    if (!isDispatch) return;
    if (!disPatchFunc) {
        ScriptHost* host = ScriptHost::current();
        if (host) disPatchFunc = host->GetFunction(kDispatchFunction, true);
        // Without a host or function the event is lost; the next report looks again.
        if (!disPatchFunc) return;
    }
    disPatchFunc.Call(shown, controlID, engine::Ref<engine::SceneObject>(sceneObject()));
}

}  // namespace client
