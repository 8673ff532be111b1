#include "client/startup/Boot.h"

#include <algorithm>

#include "client/resources/ResourceManager.h"
#include "client/resources/UpdateManager.h"
#include "client/sdk/CrashReportHelper.h"
#include "client/startup/StartScenes.h"
#include "client/startup/Utils.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

using Trace = std::vector<std::string>;

// Runs the start scene with the empty managers recording their calls; the
// console lines join the same trace, so the order of both shows.
class BootTest : public StartupFixture {
  protected:
    BootTest() {
        StubTrace::Enable();
        RegisterStartScenes(player.scenes());
    }

    void Start(const std::string& appTxt) {
        WritePackageFile("app.txt", appTxt);
        player.scenes().LoadSceneNow("Game");
    }

    static size_t Count(const Trace& trace, const std::string& operation) {
        return size_t(std::count_if(trace.begin(), trace.end(), [&](const std::string& e) {
            return e.substr(e.find(' ') + 1) == operation;
        }));
    }

    engine::Subscription toTrace = engine::Console::AddSink(
        [](engine::LogLevel, const std::string& text) { StubTrace::Record("log " + text); });
};

const Trace kPlacedAndStepInit{
    "0 VideoManager.OnCreate",   "0 ZuSDKHelper.OnCreate",
    "0 JPushHelper.OnCreate",    "0 log ---------------- 游戏开始! ---------------",
    "0 log <Boot> 初始化开始!",  "0 ResourceManager.OnCreate",
    "0 UIManager.OnCreate",      "0 ResourceManager.OnInit",
    "0 Localization.Init",       "0 ResourceManager.LoadAsset(AssetsUpdate)",
    "0 UIManager.GetLayer(0)",   "0 LuaManager.OnCreate",
    "0 AudioManager.Init",       "0 AudioManager.OnCreate",
    "0 VoiceManager.Init",       "0 VoiceManager.OnCreate",
    "0 UpdateManager.OnCreate",  "0 log <Boot> 初始化结束!",
};

const Trace kStepLoadFromFrameOne{
    "1 log <Boot> 资源加载开始!",  "1 ResourceManager.OnInit",  "1 Localization.Reload",
    "1 UpdateManager.OnDestroy",   "2 VideoManager.Init",       "2 AudioManager.OnInit",
    "2 AssetsUpdate.UpdateDone",   "2 LuaManager.Init",
    "3 LuaManager.GetFunction(Network.Response)",
    "3 LuaManager.GetFunction(Network.HttpResponse)",
    "3 LuaManager.GetFunction(Network.OnReConnect)",
    "4 ZuSDKHelper.SDKInit",       "4 UIManager.Init",          "4 log <Boot> 资源加载结束!",
    "4 LuaManager.Call(LuaStart)", "4 LuaManager.LuaEventInit", "4 ClickEffect.OnCreate",
};

Trace Join(std::initializer_list<Trace> parts) {
    Trace all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(BootTest, ResourceModeZeroSkipsTheUpdateAndHandsOverInFrameFour) {
    Start("ResourceMode=0\r\nSDKType=1\r\n");
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::NeverSleep);
    player.RunFrames(3);
    EXPECT_TRUE(crashes->starts().empty());
    player.RunFrames(5);

    EXPECT_EQ(StubTrace::entries(), Join({kPlacedAndStepInit, kStepLoadFromFrameOne}));
    EXPECT_EQ(crashes->starts(), (std::vector<std::string>{CrashReportHelper::appId}));
    EXPECT_TRUE(crashes->uncaughtHandlerEnabled());
    EXPECT_TRUE(crashes->reports().empty());

    // The update screen sits where the layer puts it, the managers on Boot's object.
    engine::Scene& scene = player.scenes().activeScene();
    engine::SceneObject* game = scene.FindObject("Game");
    ASSERT_NE(scene.FindObject("AssetsUpdate"), nullptr);
    EXPECT_EQ(ResourceManager::instance->sceneObject(), game);
    EXPECT_EQ(game->GetComponent<UpdateManager>(), nullptr);

    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"2024_03_07-09_05_01.game.log"}));
    EXPECT_EQ(GameLogLines(), (std::vector<std::string>{"[09:05:01]<Boot> 初始化结束!",
                                                        "[09:05:01]<Boot> 资源加载开始!",
                                                        "[09:05:01]<Boot> 资源加载结束!"}));
}

TEST_F(BootTest, BundleModeRunsTheUpdateUntilItIsFinished) {
    Start("ResourceMode=1\r\nSDKType=2\r\n");
    UpdateManager::instance->_isFinish = false;
    player.RunFrames(3);
    EXPECT_EQ(Count(StubTrace::entries(), "log <Boot> 资源更新结束!"), 0u);
    UpdateManager::instance->_isFinish = true;
    player.RunFrames(6);

    const Trace update{
        "1 log <Boot> 资源更新开始!",
        "1 ResourceManager.OnModuleDestroy(AssetsUpdate)",
        "1 ResourceManager.OnModuleDestroy(data)",
        "1 ResourceManager.OnModuleDestroy(manifest)",
        "1 UpdateManager.BeginUpdate",
        "4 log <Boot> 资源更新结束!",
    };
    const Trace load{
        "4 log <Boot> 资源加载开始!", "4 ResourceManager.OnInit",    "4 Localization.Reload",
        "4 UpdateManager.OnDestroy",  "5 VideoManager.Init",         "5 AudioManager.OnInit",
        "5 AssetsUpdate.UpdateDone",  "5 LuaManager.Init",
        "6 LuaManager.GetFunction(Network.Response)",
        "6 LuaManager.GetFunction(Network.HttpResponse)",
        "6 LuaManager.GetFunction(Network.OnReConnect)",
        "7 ZuSDKHelper.SDKInit",      "7 JPushHelper.SDKInit",       "7 UIManager.Init",
        "7 log <Boot> 资源加载结束!", "7 LuaManager.Call(LuaStart)", "7 LuaManager.LuaEventInit",
        "7 ClickEffect.OnCreate",
    };
    EXPECT_EQ(StubTrace::entries(), Join({kPlacedAndStepInit, update, load}));
}

TEST_F(BootTest, ReBootBuildsEverythingAgainAndKeepsWritingTheSameLog) {
    Start("Zone=1\r\n");
    player.RunFrames(5);
    AppConst::gateURL = "kept";
    WritePackageFile("app.txt", "Zone=2\r\n");
    engine::Clock::Advance(60'000);
    const size_t firstRun = StubTrace::entries().size();

    Boot::ReBoot();
    player.Frame();  // frame 5: the scene is replaced at its end
    player.RunFrames(5);

    const Trace trace = StubTrace::entries();
    const Trace secondRun(trace.begin() + long(firstRun), trace.end());
    for (const char* manager : {"ResourceManager", "UIManager", "LuaManager", "AudioManager",
                                "VoiceManager", "VideoManager", "ZuSDKHelper", "JPushHelper"}) {
        EXPECT_EQ(Count(secondRun, std::string(manager) + ".OnDestroy"), 1u) << manager;
    }
    EXPECT_EQ(Count(trace, "ResourceManager.OnInit"), 4u);
    EXPECT_EQ(Count(trace, "LuaManager.Call(LuaStart)"), 2u);
    EXPECT_EQ(Count(secondRun, "ResourceManager.OnCreate"), 1u);
    EXPECT_EQ(AppConst::zone, "2");
    EXPECT_EQ(AppConst::gateURL, "kept");

    EXPECT_EQ(LogFiles().size(), 1u);
    const auto lines = GameLogLines();
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 3, lines.end()),
        (std::vector<std::string>{"[09:06:01]---------------- 游戏结束! ---------------",
                                  "[09:06:01]<NetworkManager> OnDestroy!",
                                  "[09:06:01]<Boot> 初始化结束!", "[09:06:01]<Boot> 资源加载开始!",
                                  "[09:06:01]<Boot> 资源加载结束!"}));
    // One monitor survives all loads.
    EXPECT_EQ(player.scenes().persistentScene().rootCount(), 1u);
}

TEST_F(BootTest, MalformedSettingStopsAtTheFirstStepAndFramesGoOn) {
    Start("PlatID=two\r\n");
    player.RunFrames(10);
    EXPECT_EQ(engine::Time::frameCount(), 10);
    EXPECT_EQ(Count(StubTrace::entries(), "ResourceManager.OnCreate"), 0u);
    EXPECT_TRUE(LogFiles().empty());
    const auto errors = console.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "<Boot> start-up stopped: app.txt: \"PlatID\" must be an integer, got \"two\"");
    EXPECT_EQ(CrashMessages(), errors);
}

TEST_F(BootTest, MissingUpdateScreenTemplateStopsTheSequenceThere) {
    const auto saved = ResourceManager::standInTemplates;
    ResourceManager::standInTemplates.clear();
    Start("");
    player.RunFrames(6);
    ResourceManager::standInTemplates = saved;

    const Trace trace = StubTrace::entries();
    EXPECT_EQ(trace.back(),
              "0 log <Boot> start-up stopped: the \"AssetsUpdate\" template is missing");
    EXPECT_EQ(Count(trace, "LuaManager.OnCreate"), 0u);
    EXPECT_EQ(Count(trace, "UIManager.GetLayer(0)"), 0u);
    EXPECT_EQ(GameLogLines(),
              (std::vector<std::string>{
                  "[09:05:01]<ResourceManager> 找不到Asset :AssetsUpdate",
                  "[09:05:01]<Boot> start-up stopped: the \"AssetsUpdate\" template is missing"}));
    EXPECT_EQ(engine::Time::frameCount(), 6);
}

TEST_F(BootTest, AddReplacesEveryComponentOfTheTypeAndPublishesTheNewOne) {
    engine::SceneObject* object = engine::SceneObject::Create("host");
    auto* first = object->AddComponent<ResourceManager>();
    object->AddComponent<ResourceManager>();
    auto* added = Utils::Add<ResourceManager>(object);
    EXPECT_EQ(ResourceManager::instance.get(), added);
    EXPECT_EQ(object->GetComponents<ResourceManager>(), std::vector<ResourceManager*>{added});
    engine::Ref<ResourceManager> old(first);
    player.Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(ResourceManager::instance.get(), added);  // the old ones' clean-up leaves it

    EXPECT_EQ(Utils::AddComponent<ResourceManager>(object), added);
    Utils::Del<ResourceManager>(object);
    player.Frame();
    EXPECT_FALSE(ResourceManager::instance);
    EXPECT_EQ(Utils::Add<ResourceManager>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace client::testing
