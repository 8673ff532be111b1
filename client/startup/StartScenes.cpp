#include "client/startup/StartScenes.h"

#include "client/media/VideoManager.h"
#include "client/sdk/JPushHelper.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/startup/Boot.h"
#include "client/startup/ScreenMonitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace client {

void RegisterStartScenes(engine::SceneManager& scenes) {
    scenes.RegisterBuilder("Game", [&scenes](engine::Scene&) {
        // The monitor survives loads of this scene; a reload keeps the first one.
        if (!scenes.persistentScene().FindObject("ScreenMonitor")) {
            engine::SceneObject::Create("ScreenMonitor")->AddComponent<ScreenMonitor>();
        }
        // Placed beforehand, so they are registered when the sequence needs them.
        engine::SceneObject::Create("VideoManager")->AddComponent<VideoManager>();
        engine::SceneObject::Create("ZuSDKHelper")->AddComponent<ZuSDKHelper>();
        engine::SceneObject::Create("JPushHelper")->AddComponent<JPushHelper>();
        // The home of the managers.
        engine::SceneObject::Create("Game")->AddComponent<Boot>();
    });
}

}  // namespace client
