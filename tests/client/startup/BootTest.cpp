/*
 * Runs the start scene from Boot to the script's LuaStart and checks which step happens in which
 * frame. The fixture lays out the same small content twice, as a source tree and as package
 * bundles; Start then writes app.txt, whose settings choose between them, and loads the scene.
 * Console lines go into a trace with their frame number, and the tests compare that trace, the
 * game log file and the objects left in the scene. Further tests cover the bundle update against a
 * local server, a reboot, two start-ups that stop early, and how Utils replaces components.
 */
#include "client/startup/Boot.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Modules.h"
#include "client/base/Utils.h"
#include "client/cameras/CameraVague.h"
#include "client/media/AudioManager.h"
#include "client/media/VideoManager.h"
#include "client/media/VoiceManager.h"
#include "client/resources/ResourceManager.h"
#include "client/scripting/LuaManager.h"
#include "client/sdk/CrashReportHelper.h"
#include "client/sdk/JPushHelper.h"
#include "client/ui/UIManager.h"
#include "client/ui/widgets/ClickEffect.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/UpdateManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/reflect/Module.h"
#include "tests/client/resources/TestBundles.h"
#include "tests/client/startup/StartupFixture.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

using Trace = std::vector<std::string>;

// Runs the start scene with the empty managers recording their calls; the
// console lines join the same trace, so the order of both shows. The update
// screen template and the scripts come from a content source tree (resource
// mode 0) or from package bundles (bundle mode). The scripts log what the
// client calls.
const std::vector<std::pair<std::string, std::string>> kTextTables{
    {"LocalizationConfig", "id\ta\tb\tc\td\tsystem\tfit\tspace\n1\t\t\t\t\tChinese\t0\t0\n"},
    {"localization", "id\ttext\nassetsUpdate_title\t更新\n"},
    {"Localization", "id\ttext\n"},
};

// The constructor prepares the content but starts nothing. A test may still change files or
// directories before it calls Start.
class BootTest : public StartupFixture {
  protected:
    // The three beats are empty functions, enough for a start-up that has no other scripts.
    static constexpr const char* kSupportScript =
        "UpdateBeat, LateUpdateBeat, FixedUpdateBeat = function() end, function() end, "
        "function() end";
    // The two log lines mark when the script is run and when it is started. The remaining tables
    // hold print as a placeholder, so that looking up these functions by name finds something to
    // bind.
    static constexpr const char* kMainScript = R"(
Debugger.Log("<Main> run")
function LuaStart() Debugger.Log("<Main> LuaStart") end
Event = { Application = { LuaOnFocus = print, Pause = print, Quit = print,
                          BackClick = print } }
SDKHelper = { OnEvent = print }
Network = { Response = print, HttpResponse = print, OnReConnect = print }
)";

    BootTest() {
        // Tracing and the host modules are set up before the scenes are built and loaded, so that
        // frame 0 is already recorded.
        StubTrace::Enable();
        app::InstallHostModules();
        engine::reflect::BuildScenes(player.scenes());
        dir.Write("source/Data/Data/resmap_prefab.txt",
                  "key\tpath\tbundle\nAssetsUpdate\tAssets/UI/AssetsUpdate.prefab\tui\n"
                  "UI_BlurScreen\tAssets/UI/UI_BlurScreen.prefab\tui\n");
        dir.Write("source/UI/AssetsUpdate.prefab", Template("AssetsUpdate", "AssetsUpdate"));
        dir.Write("source/UI/UI_BlurScreen.prefab", Template("UI_BlurScreen", "CameraVague"));
        dir.Write("source/Data/Data/resmap_sprite.txt", "key\tpath\tbundle\n");
        // The localization tables, so that start-up reads texts without errors.
        std::string objects = "key\tpath\tbundle\n";
        // Filled in the same loop as the text form, so both modes map the same tables. The bundle
        // is written as Data_Data in the source tree's map and as data_data for the real bundles.
        std::vector<std::vector<std::string>> objectMap;
        for (const auto& [table, text] : kTextTables) {
            const std::string path = "Assets/Data/Data/" + table + ".txt";
            objects += table + "\t" + path + "\tData_Data\n";
            objectMap.push_back({table, path, "data_data"});
            dir.Write("source/Data/Data/" + table + ".txt", text);
        }
        dir.Write("source/Data/Data/resmap_obj.txt", objects);
        dir.Write("source/Data/Data/localizationResConfig.txt", "key\tCN\tEN\n");
        dir.Write("source/ToLua/tolua.lua", kSupportScript);
        dir.Write("source/Lua/logic/Main.lua", kMainScript);
        // Makes the source tree the data directory. The test of a packaged build points it
        // elsewhere before Start.
        engine::Directories::SetApplicationDataDir(dir.str() + "/source");

        // From here on the same templates, tables and scripts again, this time as bundles for
        // bundle mode.
        TestBundles bundles;
        bundles.Map("resmap_prefab", {{"AssetsUpdate", "Assets/UI/AssetsUpdate.prefab", "ui"},
                                      {"UI_BlurScreen", "Assets/UI/UI_BlurScreen.prefab", "ui"}});
        bundles.Map("resmap_sprite", {});
        bundles.Map("resmap_obj", objectMap);
        for (const auto& [table, text] : kTextTables) bundles.Table("data_data", table, text);
        bundles.Table("data_data", "localizationResConfig", "key\tCN\tEN\n");
        bundles.Add("ui", "AssetsUpdate", "Assets/UI/AssetsUpdate.prefab",
                    engine::AssetKind::Template, Template("AssetsUpdate", "AssetsUpdate"));
        bundles.Add("ui", "UI_BlurScreen", "Assets/UI/UI_BlurScreen.prefab",
                    engine::AssetKind::Template, Template("UI_BlurScreen", "CameraVague"));
        bundles.Add("res_shader", "UI-Default", "Assets/Res/Shader/UI-Default.shader",
                    engine::AssetKind::Shader, R"({"name": "UI/Default"})");
        bundles.Add("lua_64_tolua", "tolua.lua.bytes", "Assets/ToLua/tolua.lua",
                    engine::AssetKind::Text, kSupportScript);
        bundles.Add("lua_64_logic", "Main.lua.bytes", "Assets/Lua/logic/Main.lua",
                    engine::AssetKind::Text, kMainScript);
        // Bundle mode looks for these script groups too, so they exist although they hold nothing.
        for (const char* group :
             {"modulelogic", "fightlogic", "fightview", "protocols", "ui", "utils"}) {
            bundles.Depend("lua_64_" + std::string(group), {});  // present, without scripts
        }
        bundles.WriteTo(dir, "package/assets/assetbundle");
    }

    // The settings file has to be written before the scene loads, because the first step, still in
    // frame 0, reads it.
    void Start(const std::string& appTxt) {
        WritePackageFile("app.txt", appTxt);
        player.scenes().LoadSceneNow("Game");
    }

    // Counts an operation in whatever frame it happened by cutting the entry after its first
    // space: "3 log <Main> run" is compared as "log <Main> run".
    static size_t Count(const Trace& trace, const std::string& operation) {
        return size_t(std::count_if(trace.begin(), trace.end(), [&](const std::string& e) {
            return e.substr(e.find(' ') + 1) == operation;
        }));
    }

    // Kept as a member so that the sink stays connected for the whole test, Start included.
    engine::Subscription toTrace = engine::Console::AddSink(
        [](engine::LogLevel, const std::string& text) { StubTrace::Record("log " + text); });
};

// Everything up to the first wait happens while the scene loads, before any frame has run, hence
// frame 0.
const Trace kPlacedAndStepInit{
    "0 log ---------------- 游戏开始! ---------------",
    "0 log <Boot> 初始化开始!",

    "0 log <Boot> 初始化结束!",
};

// The gaps matter as well as the order: the script runs two frames after loading begins and is
// handed control two frames later. Bundle mode shows the same gaps counted from the end of the
// update.
const Trace kStepLoadFromFrameOne{
    // The sound table takes frame 2.
    "1 log <Boot> 资源加载开始!",
    "3 log <Main> run",
    "5 log <Boot> 资源加载结束!",
    "5 log <Main> LuaStart",
};

Trace Join(std::initializer_list<Trace> parts) {
    Trace all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(BootTest, ResourceModeZeroSkipsTheUpdateAndHandsOverInFrameFive) {
    Start("ResourceMode=0\r\nSDKType=1\r\n");
    // Added in the first step, destroyed in the last without having run.
    ASSERT_TRUE(UpdateManager::instance);
    // A Ref does not keep its object alive. It turns false on destruction, which is how the end of
    // the test sees that the update manager is gone.
    const engine::Ref<UpdateManager> update = UpdateManager::instance;
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::NeverSleep);
    // Crash reporting must not have started by now, while the scripts are still loading.
    player.RunFrames(3);
    EXPECT_TRUE(crashes->starts().empty());
    // Eight frames in all, three more than start-up needs, so that anything logged after the
    // handover would spoil the exact comparison below.
    player.RunFrames(5);

    EXPECT_EQ(StubTrace::entries(), Join({kPlacedAndStepInit, kStepLoadFromFrameOne}));
    EXPECT_EQ(crashes->starts(), (std::vector<std::string>{CrashReportHelper::appId}));
    EXPECT_TRUE(crashes->uncaughtHandlerEnabled());
    EXPECT_TRUE(crashes->reports().empty());

    // The update screen sits in the full-screen layer, the blur screen beneath
    // every layer, the managers on Boot's object.
    engine::Scene& scene = player.scenes().activeScene();
    engine::SceneObject* game = scene.FindObject("Game");
    ASSERT_NE(scene.FindObject("AssetsUpdate"), nullptr);
    EXPECT_EQ(scene.FindObject("AssetsUpdate")->parent()->name(), "Layer_0_FULL");
    engine::SceneObject* root = scene.FindObject("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChild(0)->name(), "UI_BlurScreen");
    EXPECT_EQ(UIManager::instance->_blurScript.get(),
              root->GetChild(0)->GetComponent<CameraVague>());
    EXPECT_EQ(ResourceManager::instance->sceneObject(), game);
    EXPECT_EQ(game->GetComponent<UpdateManager>(), nullptr);
    EXPECT_NE(game->GetComponent<ClickEffect>(), nullptr);
    EXPECT_FALSE(update);
    EXPECT_FALSE(console.Contains("<Update>"));

    EXPECT_EQ(LogFiles(), (std::vector<std::string>{"2024_03_07-09_05_01.game.log"}));
    // Five lines against seven in the trace: the first two were logged before the file was open.
    EXPECT_EQ(GameLogLines(), (std::vector<std::string>{
                                  "[09:05:01]<Boot> 初始化结束!", "[09:05:01]<Boot> 资源加载开始!",
                                  "[09:05:01]<Main> run", "[09:05:01]<Boot> 资源加载结束!",
                                  "[09:05:01]<Main> LuaStart"}));
    // The script functions of the application events are bound.
    EXPECT_TRUE(LuaManager::instance->onFocus);
    EXPECT_TRUE(LuaManager::instance->onBackClick);
}

TEST_F(BootTest, BundleModeRunsTheUpdateUntilItIsFinished) {
    // The version service names the package's own version: nothing to update.
    test_support::DevServer server(
        nlohmann::json{{"update", {{"id", "1.0.0"}, {"address", "none"}}}});
    WritePackageFile("version.txt", "Resource_Version=0\r\nForce_Version=1.0\r\n");
    Start("ResourceMode=1\r\nSDKType=2\r\nZone=1\r\nMainURL=" + server.httpUrl("/main") +
          "\r\nTableKey=" + std::string(kTestTableKey) + "\r\n");
    player.RunFrames(2);
    // The update waits for the version service; the modules whose files it
    // may replace are released, the screen stays.
    EXPECT_EQ(Count(StubTrace::entries(), "log <Boot> 资源更新结束!"), 0u);
    // A reference to the manager's live table, not a copy. The checks at the end of the test read
    // it again to see the bundles come back.
    const auto& bundles = ResourceManager::instance->loadedAssetBundles();
    for (const char* released : {"ui", "assetbundle", "res_shader", "data_data"}) {
        EXPECT_FALSE(bundles.contains(released)) << released;
    }
    EXPECT_NE(player.scenes().activeScene().FindObject("AssetsUpdate"), nullptr);
    // The answers come over real HTTP, so the number of frames is not fixed. The loop runs frames
    // until the update reports its end, and gives up after 20 seconds of real time instead of
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Count(StubTrace::entries(), "log <Boot> 资源更新结束!") == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        player.Frame();
        // A short pause leaves the server time to answer between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // This count and the 5 subtracted below belong together. If the update finished in frame 40,
    // the frame count is now 45 and 45 - 5 gives 40 again.
    player.RunFrames(5);

    // Until the update is over the frames depend on the service's answers;
    // start-up goes on in the frame the update finishes.
    const Trace trace = StubTrace::entries();
    const int last = engine::Time::frameCount() - 5;  // the frame the update finished in
    // The frame number is part of the text searched for, so this also proves that "last" is the
    // right frame. It fails too if the loop above ran out of time.
    const auto finished =
        std::find(trace.begin(), trace.end(), std::to_string(last) + " log <Boot> 资源更新结束!");
    ASSERT_NE(finished, trace.end());
    EXPECT_EQ(Trace(trace.begin(), trace.begin() + long(kPlacedAndStepInit.size())),
              kPlacedAndStepInit);
    Trace update;
    // Frame numbers are cut off here because they depend on how fast the service answered; the
    // order of the lines does not.
    for (auto it = trace.begin() + long(kPlacedAndStepInit.size()); it <= finished; ++it) {
        update.push_back(it->substr(it->find(' ') + 1));
    }
    const std::string base = server.httpUrl("");
    EXPECT_EQ(update, (Trace{
                          "log <Boot> 资源更新开始!",
                          "log <Update> 包内资源版本：0",
                          "log <Update> 本地资源版本：0",
                          "log <Update> 主URL：" + base + "/main?platform=&zone=1&version=1.0",
                          "log <Update> 获取到的URL：" + base,
                          "log <Update> 版本号URL：" + base + "/getVersion?platform=&zone=1",
                          "log <Update> 强更程序版本：1  本地程序版本:1.0",
                          "log <Update> 远端资源版本：0",
                          "log <Update> 无需更新！",
                          "log <Boot> 资源更新结束!",
                      }));
    EXPECT_EQ(trace[kPlacedAndStepInit.size()], "1 log <Boot> 资源更新开始!");
    // The load steps, by frames after the one the update finished in.
    Trace load;
    for (auto it = finished + 1; it != trace.end(); ++it) {
        const auto space = it->find(' ');
        // Turns absolute frames into distances from the end of the update: with last = 40, "42 log
        // <Main> run" becomes "2 log <Main> run". The space stays, since the cut starts at it.
        load.push_back(std::to_string(std::stoi(it->substr(0, space)) - last) + it->substr(space));
    }
    EXPECT_EQ(load, (Trace{
                        "0 log <Boot> 资源加载开始!",
                        "2 log <Main> run",
                        "4 log <Boot> 资源加载结束!",
                        "4 log <Main> LuaStart",
                    }));
    // With "SDKType" 2 the push SDK was initialised once, for the helper's object.
    const auto native =
        std::dynamic_pointer_cast<engine::DesktopNativeBridge>(engine::NativeBridge::Current());
    // The cast gives null if another kind of bridge is installed, and the test stops before using
    // it.
    ASSERT_TRUE(native);
    const auto inits = native->calls("Init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].args, (engine::NativeArgs{std::string("JPushHelper")}));
    // The second OnInit opened the manifest, the maps' tables and the shader bundle again.
    for (const char* reopened : {"assetbundle", "res_shader", "data_data"}) {
        EXPECT_TRUE(bundles.contains(reopened)) << reopened;
    }
    EXPECT_NE(ResourceManager::instance->manifest(), nullptr);
}

TEST_F(BootTest, ReBootBuildsEverythingAgainAndKeepsWritingTheSameLog) {
    // Cleared so that the check further down proves this start-up installed the handler, not an
    // earlier test.
    AssetsUpdate::onRestart = nullptr;
    Start("Zone=1\r\n");
    player.RunFrames(5);
    // app.txt does not set this value, so it must survive the reboot, while the zone is read anew
    // and changes from 1 to 2.
    AppConst::gateURL = "kept";
    WritePackageFile("app.txt", "Zone=2\r\n");
    // One minute, in milliseconds. Lines of the second run then carry 09:06:01 instead of
    // 09:05:01, and a newly created log file would get a different name.
    engine::Clock::Advance(60'000);
    // Marks where the second run's entries begin, so that clean-up lines can be counted for it
    // alone.
    const size_t firstRun = StubTrace::entries().size();

    // Held across the reboot on purpose: the handle must turn invalid together with the machine it
    // came from.
    const engine::lua::LuaFunction kept = LuaManager::instance->GetFunction("LuaStart", true);
    ASSERT_TRUE(kept);
    const engine::Ref<AudioManager> firstAudio = AudioManager::instance;
    const engine::Ref<VoiceManager> firstVoice = VoiceManager::instance;
    const engine::Ref<JPushHelper> firstPush = JPushHelper::instance;
    const engine::Ref<VideoManager> firstVideo = VideoManager::instance;
    ASSERT_TRUE(firstAudio && firstVoice && firstPush && firstVideo);

    // The update screen's restart, which start-up installs, is the reboot.
    ASSERT_TRUE(AssetsUpdate::onRestart);
    AssetsUpdate::onRestart();
    // The restart only asks for the new scene. The old one lives until this frame ends, and the
    // second run needs its own five frames after that.
    player.Frame();  // frame 5: the scene is replaced at its end
    player.RunFrames(5);
    EXPECT_FALSE(kept);  // it belonged to the first run's machine
    EXPECT_TRUE(LuaManager::instance->GetFunction("LuaStart", true));

    const Trace trace = StubTrace::entries();
    const Trace secondRun(trace.begin() + long(firstRun), trace.end());
    // Destroyed with the first run's scene, made again by the second.
    EXPECT_FALSE(firstAudio || firstVoice || firstPush || firstVideo);
    EXPECT_TRUE(AudioManager::instance && VoiceManager::instance && JPushHelper::instance &&
                VideoManager::instance);
    EXPECT_EQ(Count(trace, "log <Main> LuaStart"), 2u);
    // One line per manager shows that each was torn down once, not twice, during the change of
    // scene.
    EXPECT_EQ(Count(secondRun, "log <ResourceManager> OnDestroy!"), 1u);
    EXPECT_EQ(Count(secondRun, "log <UIManager> OnDestroy!"), 1u);
    EXPECT_EQ(Count(secondRun, "log <LuaManager> OnDestroy!"), 1u);
    EXPECT_EQ(AppConst::zone, "2");
    EXPECT_EQ(AppConst::gateURL, "kept");

    EXPECT_EQ(LogFiles().size(), 1u);
    const auto lines = GameLogLines();
    // The first five lines belong to the first run. What follows shows the order of the change:
    // the old managers' farewells first, then the complete second start in the same file.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
              (std::vector<std::string>{
                  "[09:06:01]---------------- 游戏结束! ---------------",
                  "[09:06:01]<ResourceManager> OnDestroy!", "[09:06:01]<UIManager> OnDestroy!",
                  "[09:06:01]<LuaManager> OnDestroy!", "[09:06:01]<NetworkManager> OnDestroy!",
                  "[09:06:01]<Boot> 初始化结束!", "[09:06:01]<Boot> 资源加载开始!",
                  "[09:06:01]<Main> run", "[09:06:01]<Boot> 资源加载结束!",
                  "[09:06:01]<Main> LuaStart"}));
    // One monitor survives all loads.
    EXPECT_EQ(player.scenes().persistentScene().rootCount(), 1u);
}

TEST_F(BootTest, MalformedSettingStopsAtTheFirstStepAndFramesGoOn) {
    Start("PlatID=two\r\n");
    // Start-up has given up, but the frame loop must keep counting.
    player.RunFrames(10);
    EXPECT_EQ(engine::Time::frameCount(), 10);
    EXPECT_EQ(Count(StubTrace::entries(), "ResourceManager.OnCreate"), 0u);
    // The bad setting is found before the log file is created, so the error can be seen on the
    // console and in the crash reports but not on disk.
    EXPECT_TRUE(LogFiles().empty());
    const auto errors = console.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "<Boot> start-up stopped: app.txt: \"PlatID\" must be an integer, got \"two\"");
    EXPECT_EQ(CrashMessages(), errors);
}

TEST_F(BootTest, ResourceModeZeroWithoutSourceTreeStopsAtTheUpdateScreen) {
    // A packaged build: the application data directory is the package's own.
    engine::Directories::SetApplicationDataDir(package + "/assets");
    Start("");
    player.RunFrames(6);

    const Trace trace = StubTrace::entries();
    // The last entry is still from frame 0, although six frames have run: no later step was tried.
    EXPECT_EQ(trace.back(),
              "0 log <Boot> start-up stopped: the \"AssetsUpdate\" template is missing");
    EXPECT_FALSE(LuaManager::instance);
    EXPECT_EQ(Count(trace, "UIManager.GetLayer(0)"), 0u);
    const auto lines = GameLogLines();
    ASSERT_GE(lines.size(), 2u);
    // The two lines show cause and effect: the resource manager misses the map entry, then Boot
    // stops because of it.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{
                  "[09:05:01]<ResourceManager> 映射表中没有这个资源：AssetsUpdate， 语言类型为：0",
                  "[09:05:01]<Boot> start-up stopped: the \"AssetsUpdate\" template is missing"}));
    EXPECT_EQ(engine::Time::frameCount(), 6);
}

TEST_F(BootTest, AddReplacesEveryComponentOfTheTypeAndPublishesTheNewOne) {
    engine::SceneObject* object = engine::SceneObject::Create("host");
    auto* first = object->AddComponent<ResourceManager>();
    // A second component of the same type, so that Add has more than one to remove.
    object->AddComponent<ResourceManager>();
    auto* added = Utils::Add<ResourceManager>(object);
    EXPECT_EQ(ResourceManager::instance.get(), added);
    EXPECT_EQ(object->GetComponents<ResourceManager>(), std::vector<ResourceManager*>{added});
    // The replaced component is no longer listed on the object but still exists here. Destruction
    // waits for the next frame, so the Ref can be made now and is expected to be empty afterwards.
    engine::Ref<ResourceManager> old(first);
    player.Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(ResourceManager::instance.get(), added);  // the old ones' clean-up leaves it

    // In contrast to Add, this returns the component that is already there instead of replacing
    // it.
    EXPECT_EQ(Utils::AddComponent<ResourceManager>(object), added);
    Utils::Del<ResourceManager>(object);
    player.Frame();
    EXPECT_FALSE(ResourceManager::instance);
    // Without an object there is nothing to add to, and the result is null rather than a crash.
    EXPECT_EQ(Utils::Add<ResourceManager>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace client::testing
