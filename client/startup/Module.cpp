// The start-up classes as the scripts see them, and the start scenes.

#include "client/startup/Module.h"

#include "client/media/VideoSceneLayout.h"
#include "client/sdk/JPushHelper.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/startup/Boot.h"
#include "client/startup/ScreenMonitor.h"
#include "client/startup/ServerListHander.h"
#include "client/startup/Splash.h"
#include "client/startup/StartScenes.h"
#include "client/startup/UtilsBridge.h"
#include "client/ui/UIEdgeAdaptation.h"
#include "client/ui/UISceneLayout.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;

void DescribeBoot() {
    Class<Boot>("Boot")
        .Base<engine::Behaviour>()
        .Static("ReBoot", &Boot::ReBoot)
        .Method("UpdateUI", &Boot::UpdateUI);
}

void DescribeSplash() {
    Class<Splash>("Splash")
        .Base<engine::Behaviour>()
        .Field("logoImg", &Splash::logoImg)
        .Field("defaultSprite", &Splash::defaultSprite)
        .Field("tcSprite", &Splash::tcSprite)
        .Method("End", &Splash::End)
        .Method("Next", &Splash::Next);
    Class<ServerListHander>("ServerListHander")
        .Base<engine::Behaviour>()
        .Field("listRoot", &ServerListHander::listRoot)
        .Field("buttonTemplate", &ServerListHander::buttonTemplate)
        .Static("serverListHost", &ServerListHander::serverListHost)
        .Method("OnClick", &ServerListHander::OnClick);
}

void Describe() {
    DescribeBoot();
    // The composition root wires Utils to the folders above it.
    UtilsBridge::InstallShared();
    DescribeSplash();
    // The screen adaptation sits below start-up and reads the monitor through this.
    UIEdgeAdaptation::orientationSource = [] { return ScreenMonitor::currOri; };
}

// The scenes the runtime can load by name ("Game" first of all).
void BuildScenes(engine::SceneManager& scenes) {
    scenes.RegisterBuilder("Game", [&scenes](engine::Scene&) {
        // The monitor survives loads of this scene; a reload keeps the first one.
        if (!scenes.persistentScene().FindObject("ScreenMonitor")) {
            engine::SceneObject::Create("ScreenMonitor")->AddComponent<ScreenMonitor>();
        }
        // Placed beforehand, so they are registered when the sequence needs them.
        VideoSceneLayout::Build();
        engine::SceneObject::Create("ZuSDKHelper")->AddComponent<ZuSDKHelper>();
        engine::SceneObject::Create("JPushHelper")->AddComponent<JPushHelper>();
        UISceneLayout::Build();
        // The home of the managers.
        engine::SceneObject::Create("Game")->AddComponent<Boot>();
    });
    BuildSplashScenes(scenes);
}

}  // namespace

engine::reflect::Module StartupModule() {
    return {.name = "client/startup", .describe = &Describe, .scenes = &BuildScenes};
}

}  // namespace client
