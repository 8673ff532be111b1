/*
 * Runs the client's start-up as one task on the root object and clears shared registries when that
 * object goes. OnCreate starts Bootstrap, which runs Step_Init, then Step_Update unless the
 * resource mode is 0, then Step_Load. The steps reach the managers through their static instance
 * references, and they share _assetsUpdate, the screen that Step_Init places and that later steps
 * hand to the updater and close. An exception from a step ends the sequence with a logged error,
 * so the steps after it do not run.
 */
#include "client/startup/Boot.h"

#include <stdexcept>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/Utils.h"
#include "client/media/AudioManager.h"
#include "client/media/VideoManager.h"
#include "client/media/VoiceManager.h"
#include "client/network/NetworkManager.h"
#include "client/resources/Localization.h"
#include "client/resources/ResourceManager.h"
#include "client/scripting/LuaManager.h"
#include "client/sdk/CrashReportHelper.h"
#include "client/sdk/JPushHelper.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/timelines/fight/FTLUtils.h"
#include "client/timelines/story/PerformUtils.h"
#include "client/timelines/world/WorldTLUtils.h"
#include "client/ui/GameObjectActiveEvent.h"
#include "client/ui/UIManager.h"
#include "client/ui/UISystem.h"
#include "client/ui/widgets/ClickEffect.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/ThreadManager.h"
#include "client/update/UpdateManager.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/ui/RectNode.h"

namespace client {

namespace {

constexpr int kTemplateType = 2;
// Must equal the name under which the scene's builder is registered, since LoadScene looks it up
// by that name.
constexpr const char* kStartScene = "Game";

// The sequence has no failure branch: a missing piece ends it where it is met.
template <class T>
T& Require(const engine::Ref<T>& object, std::string_view name) {
    // The name ends up in the error that Bootstrap logs, so it should tell which piece was absent.
    if (!object) throw std::runtime_error(std::string(name) + " is missing");
    return *object;
}

}  // namespace

void Boot::OnCreate() {
    // Before anything can log: every error of the run is reported.
    CrashReportHelper::ConnectLog();
    engine::Application::SetRunInBackground(true);
    // The time scale is global, so a ReBoot would otherwise start with whatever value the last run
    // left.
    engine::Time::SetTimeScale(1);
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
    StartTask(Bootstrap());
}

engine::Task Boot::Bootstrap() {
    try {
        // A plain call without a suspension point: all managers added there exist before the first
        // frame passes.
        Step_Init();
        co_await engine::NextFrame();
        // In mode 0 the UpdateManager is still added by Step_Init and removed by Step_Load, but no
        // update begins.
        if (AppConst::resourceMode != 0) co_await Step_Update();
        co_await Step_Load();
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("<Boot> start-up stopped: ") + e.what());
    }
}

void Boot::Step_Init() {
    // The log file does not exist yet.
    engine::Console::Info("---------------- 游戏开始! ---------------");
    engine::Console::Info("<Boot> 初始化开始!");
    AppConst::Init();
    // Takes its path from AppConst, so it has to stay after AppConst::Init.
    Debugger::Create(AppConst::logPath);
    Utils::Add<ResourceManager>(sceneObject());
    Utils::Add<UIManager>(sceneObject());
    // Has to precede PlaceUpdateScreen, which loads its template through this manager and asks the
    // UIManager added above for a layer.
    Require(ResourceManager::instance, "ResourceManager").OnInit();
    Localization::Init();
    PlaceUpdateScreen();
    Utils::Add<LuaManager>(sceneObject());
    Utils::Add<NetworkManager>(sceneObject());
    AudioManager::Init();
    VoiceManager::Init();
    Utils::Add<UpdateManager>(sceneObject());
    Utils::Add<ThreadManager>(sceneObject());
    Debugger::Log("<Boot> 初始化结束!");
}

void Boot::PlaceUpdateScreen() {
    auto* prefab = Require(ResourceManager::instance, "ResourceManager")
                       .LoadAsset<engine::GameObjectTemplate>("AssetsUpdate", kTemplateType,
                                                              "AssetsUpdate", false);
    if (!prefab) throw std::runtime_error("the \"AssetsUpdate\" template is missing");
    engine::SceneObject* screen = prefab->Instantiate();
    if (!screen) throw std::runtime_error("the \"AssetsUpdate\" template does not load");
    screen->SetName("AssetsUpdate");
    engine::Node* layer = Require(UIManager::instance, "UIManager").GetLayer(UILayer::FULL);
    // Without a FULL layer the screen gets no parent instead of stopping the start-up. Scale and
    // position are set afterwards because they are relative to the parent.
    screen->SetParent(layer ? layer->sceneObject() : nullptr, false);
    screen->node()->SetLocalScale({1, 1, 1});
    screen->node()->SetLocalPosition({0, 0, 0});
    _assetsUpdate = screen->GetComponent<AssetsUpdate>();
    // Called only for its check: a template without the component stops the start-up here, before
    // BeginUpdate would receive a null pointer.
    Require(_assetsUpdate, "the AssetsUpdate component of \"AssetsUpdate\"");
    // ReBoot is static, so this callback holds no pointer to the Boot object that a scene load
    // replaces.
    AssetsUpdate::onRestart = &Boot::ReBoot;
}

engine::Task Boot::Step_Update() {
    Debugger::Log("<Boot> 资源更新开始!");
    // Released so that their bundle files can be replaced while the update screen shows.
    for (const char* module : {"AssetsUpdate", "data", "manifest"}) {
        Require(ResourceManager::instance, "ResourceManager").OnModuleDestroy(module, false);
    }
    Require(UpdateManager::instance, "UpdateManager").BeginUpdate(_assetsUpdate.get());
    // Polls once a frame with no time limit. The instance is looked up anew each time, so a
    // manager that has gone raises an error instead of being used.
    while (!Require(UpdateManager::instance, "UpdateManager").isFinish()) {
        co_await engine::NextFrame();
    }
    Debugger::Log("<Boot> 资源更新结束!");
}

engine::Task Boot::Step_Load() {
    Debugger::Log("<Boot> 资源加载开始!");
    Utils::Del<UpdateManager>(sceneObject());
    // Again, so that the manifest and maps of the updated content are used.
    Require(ResourceManager::instance, "ResourceManager").OnInit();
    Localization::Reload();
    co_await engine::NextFrame();

    VideoManager& video = Require(VideoManager::instance, "VideoManager");
    const UIManager& ui = Require(UIManager::instance, "UIManager");
    // The cast gives null when the UI root is not a RectNode, and SetScreen then receives that
    // null.
    video.SetScreen(dynamic_cast<engine::RectNode*>(ui.GetUIRoot()), ui.GetEdgeMask(),
                    ui.GetCanvas());
    video.Init();
    co_await Require(AudioManager::instance, "AudioManager").OnInit();

    // The update screen is told only now, after the resources are set up again and the audio
    // manager has finished its own wait.
    Require(_assetsUpdate, "AssetsUpdate").UpdateDone();
    Require(LuaManager::instance, "LuaManager").Init();
    co_await engine::NextFrame();

    Require(NetworkManager::instance, "NetworkManager").Init();
    co_await engine::NextFrame();

    Require(ZuSDKHelper::instance, "ZuSDKHelper").SDKInit();
    CrashReportHelper::Start();
    // The push helper is required only for this value; with another one its absence does not stop
    // the start-up.
    if (AppConst::sdkype == 2) Require(JPushHelper::instance, "JPushHelper").SDKInit();
    Require(UIManager::instance, "UIManager").Init();
    Debugger::Log("<Boot> 资源加载结束!");
    // Scripts take over only after network, SDK and UI are initialised, so "LuaStart" can rely on
    // them.
    Require(LuaManager::instance, "LuaManager").Call("LuaStart");
    Require(LuaManager::instance, "LuaManager").LuaEventInit();
    Utils::AddComponent<ClickEffect>(sceneObject());
}

void Boot::UpdateUI(const std::string& hintText, float perc) {
    // Without an update screen the progress report is dropped.
    if (_assetsUpdate) _assetsUpdate->UpdateProgress(hintText, perc);
}

void Boot::ReBoot() {
    engine::Player* player = engine::Player::Current();
    if (!player) {
        Debugger::LogError("<Boot> ReBoot: no frame loop is running");
        return;
    }
    player->scenes().LoadScene(kStartScene);
}

void Boot::OnDestroy() {
    Debugger::Log("---------------- 游戏结束! ---------------");
    // Class-wide registries would otherwise outlive the scene.
    WorldTLUtils::Clear();
    PerformUtils::Clear();
    FTLUtils::Clear();
    UISystem::Clear();
    GameObjectActiveEvent::Clear();
}

}  // namespace client
