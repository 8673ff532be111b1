/*
 * Tests the screen that offers an update, shows its progress and offers a repair. The fixture sets
 * up what the screen needs: small tables on disk, the resource manager and localization reading
 * them, the UI layout, and the demo's template placed in it. Tests drive the screen by its methods
 * or by taps on its buttons, and look at texts, visibility, the bar, log lines and files. Time
 * passes in played frames of a quarter second, so a duration is a number of frames, and Tap itself
 * takes two. Settings and hooks are static, so the constructor sets them again for each test.
 */
#include "client/update/AssetsUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "client/resources/Localization.h"
#include "client/resources/ResourceManager.h"
#include "client/startup/Boot.h"
#include "client/ui/UISceneLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Document.h"
#include "engine/serialize/Instantiate.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

namespace fs = std::filesystem;

// The demo's screen template in the full-screen layer of the start scene's UI
// on a 1600 x 900 screen,
// texts from small tables of a content source tree, and quarter-second
// frames so that the screen's timers add up exactly. Buttons are tapped
// where the template puts them, by object path.
class AssetsUpdateTest : public StartupFixture {
  protected:
    AssetsUpdateTest() {
        Localization::Reset();
        app::InstallHostModules();
        // The tables and the paths below must be in place before OnInit and Localization::Init,
        // which look the texts up there.
        WriteTables();
        engine::Directories::SetApplicationDataDir(dir.str() + "/source");
        AppConst::resourceMode = 0;
        AppConst::lngType = 1;
        AppConst::configPath = data + "/Config/";
        AppConst::resourcesPath = data + "/Resources/";
        AppConst::tmpResourcesPath = data + "/TmpResources/";
        engine::SceneObject::Create("Managers")->AddComponent<ResourceManager>()->OnInit();
        Localization::Init();
        AssetsUpdate::onRestart = &Boot::ReBoot;  // as start-up installs it

        // Makes a restart visible: once the Game scene has been built, it holds an object that
        // Restarted() finds by name.
        player.scenes().RegisterBuilder(
            "Game", [](engine::Scene&) { engine::SceneObject::Create("Restarted"); });
        player.SetSimulatedFrameTime(0.25);
        engine::Screen::SetResolution(1600, 900);
        // The new size has to be in force before the UI is built, since Tap works out screen
        // positions from that layout.
        engine::Screen::ApplyPendingChanges();
        engine::SceneObject* ui = UISceneLayout::Build();
        camera = ui->Find("UICamera")->GetComponent<engine::Camera>();
        engine::SceneObject* layer = ui->Find("Root/Layer_0_FULL");

        const std::string path =
            std::string(GC_SOURCE_DIR) + "/content/demo/Assets/UI/AssetsUpdate/AssetsUpdate.prefab";
        auto load = engine::LoadTemplate(ReadFile(path), path);
        // Google Test's ASSERT macros cannot be used in a constructor, so an exception stops the
        // test here.
        if (!load) throw std::runtime_error(load.error);
        engine::Instantiate(*load.root, layer)->SetName("AssetsUpdate");
        // Where start-up puts it; a host's input script clicks by these paths.
        root = ui->Find("Root/Layer_0_FULL/AssetsUpdate");
        screen = root->GetComponent<AssetsUpdate>();
    }
    ~AssetsUpdateTest() override {
        // The hook is static and would otherwise stay installed for tests that run later.
        AssetsUpdate::onRestart = nullptr;
        Localization::Reset();
    }

    void WriteTables() const {
        auto write = [this](const std::string& table, const std::string& text) {
            dir.Write("source/Data/Data/" + table + ".txt", text);
        };
        write("resmap_obj",
              "key\tpath\tbundle\n"
              "LocalizationConfig\tAssets/Data/Data/LocalizationConfig.txt\tData_Data\n"
              "localization\tAssets/Data/Data/localization.txt\tData_Data\n"
              "Localization\tAssets/Data/Data/Localization.txt\tData_Data\n");
        write("resmap_prefab", "key\tpath\tbundle\n");
        write("resmap_sprite", "key\tpath\tbundle\n");
        write("localizationResConfig", "key\tCN\n");
        write("LocalizationConfig",
              "id\ta\tb\tc\td\tsystem\tfit\tspace\n1\t\t\t\t\tChinese\t0\t0\n");
        // These short texts are what the tests compare with. The fifth tip exists on purpose: the
        // template must not draw it, and with a text of its own a wrong draw would show up as
        // tip5.
        write("localization",
              "id\ttext\n"
              "assetsUpdate_title\tget\nassetsUpdate_content\tsize {0} MB\n"
              "assetsUpdate_update\tupdate\nassetsUpdate_exit\texit\n"
              "autoFix_title\tfix\nautoFix_content\tfix it?\n100014\tok\n100015\tcancel\n"
              "net_title\tnet\nnet_body\tlost\nui_320013\tforce\nassetsUpdate_Force\tstore\n"
              "assetsUpdate_speed\t{0:F2}MB/s {1:F2}MB/{2:F2}MB\n250022\tcopying\n"
              "assetsUpdate_bibi_1\ttip1\nassetsUpdate_bibi_2\ttip2\n"
              "assetsUpdate_bibi_3\ttip3\nassetsUpdate_bibi_4\ttip4\nassetsUpdate_bibi_5\ttip5\n");
        write("Localization", "id\ttext\n");
    }

    engine::SceneObject* Part(const std::string& path) const {
        // A wrong path is reported by name without ending the test; TextAt and Shown cope with the
        // null that follows.
        engine::SceneObject* part = root->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::string TextAt(const std::string& path) const {
        engine::SceneObject* part = Part(path);
        auto* text = part ? part->GetComponent<engine::Text>() : nullptr;
        // The marker differs from an empty string, so a missing text component cannot pass for a
        // cleared text.
        return text ? text->text() : "<no text>";
    }
    bool Shown(const std::string& path) const {
        engine::SceneObject* part = Part(path);
        // Asks for the whole chain of parents, so a part inside a hidden box counts as hidden even
        // if it is active itself.
        return part && part->activeInHierarchy();
    }
    float Bar() const {
        return Part("ProgressArea/Slider")->GetComponent<engine::Slider>()->value();
    }
    const engine::SkeletonGraphic::TrackEntry* Gesture() const {
        return Part("Character")->GetComponent<engine::SkeletonGraphic>()->GetCurrent(0);
    }

    // A finger down and up on the centre of the object, one frame each.
    void Tap(const std::string& path) {
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre. It is worked
        // out before the touch, because the tap may destroy the object.
        const auto corners = Part(path)->nodeAs<engine::RectNode>()->GetWorldCorners();
        const engine::Vector2 at =
            engine::RectUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
        engine::Input::QueueTouchBegin(0, at);
        player.Frame();
        // Queued only after a frame has seen the finger down, so that press and release reach the
        // button one after the other.
        engine::Input::QueueTouchEnd(0, at);
        player.Frame();
    }

    bool Restarted() { return player.scenes().activeScene().FindObject("Restarted") != nullptr; }

    std::vector<std::string> Echoes() const {
        std::vector<std::string> lines;
        // Keeps only the screen's own info lines, recognised by their prefix, in the order they
        // were logged.
        for (const auto& text : console.texts(engine::LogLevel::Info)) {
            if (text.starts_with("<AssetsUpdate>")) lines.push_back(text);
        }
        return lines;
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* root = nullptr;
    engine::Ref<AssetsUpdate> screen;
};

TEST_F(AssetsUpdateTest, ConfirmBoxShowsTheSizeInMegabytes) {
    EXPECT_FALSE(Shown("ConfirmBox"));
    EXPECT_FALSE(Shown("ProgressArea"));
    // Bytes are divided by 1048576 and shown with at most two decimals and no trailing zeros:
    // 5767168 gives 5.5. A size below 0.01, even zero, is raised to 0.01. 393216 is 0.375, a tie
    // that goes up to 0.38 because 8 is the even digit.
    const std::vector<std::pair<std::int64_t, std::string>> sizes{
        {0, "0.01"},      {1, "0.01"},      {1048576, "1"},
        {5767168, "5.5"}, {131072, "0.12"},  // 0.125: the tie goes to the even digit
        {393216, "0.38"}, {10485760, "10"}, {1610612736, "1536"},
    };
    for (const auto& [bytes, mb] : sizes) {
        screen->ShowConfirmBox(bytes);
        EXPECT_EQ(TextAt("ConfirmBox/Content"), "size " + mb + " MB") << bytes;
    }
    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_CONFIRM);
    EXPECT_TRUE(Shown("ConfirmBox"));
    EXPECT_TRUE(Shown("ConfirmBox/CancelBtn"));
    EXPECT_EQ(TextAt("ConfirmBox/Title"), "get");
    EXPECT_EQ(TextAt("ConfirmBox/OkBtn/Text"), "update");
    EXPECT_EQ(TextAt("ConfirmBox/CancelBtn/Text"), "exit");
    // The loop leaves the last size in the box, so the echo names 1536. It joins title, content
    // and both button texts in one line.
    EXPECT_EQ(Echoes().back(), "<AssetsUpdate> get：size 1536 MB [update] [exit]");
}

TEST_F(AssetsUpdateTest, AgreeingShowsTheProgressAreaAndSpeedAndCopyingFillIt) {
    screen->ShowConfirmBox(5767168);
    Tap("ConfirmBox/OkBtn");
    EXPECT_TRUE(screen->confirm);
    EXPECT_FALSE(Shown("ConfirmBox"));
    EXPECT_TRUE(Shown("ProgressArea"));
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(console.Contains("<AssetsUpdate> 同意下载！"));

    struct Case {
        std::function<void()> call;
        std::string progress, speed;
        float bar;
    };
    const double mb = 1024 * 1024;
    // The cases run in turn on one screen. Percentages come from the byte counts, 1234 of 10000
    // being 12.34%, while sizes are rounded to hundredths of a megabyte, so 10000 bytes read
    // 0.01MB.
    const std::vector<Case> cases{
        {[&] { screen->SetSpeed(1.5 * mb, 0, 10 * mb); }, "0.00%", "1.50MB/s 0.00MB/10.00MB", 0},
        {[&] { screen->SetSpeed(0, 1234, 10000); }, "12.34%", "0.00MB/s 0.00MB/0.01MB", 0.1234f},
        {[&] { screen->SetSpeed(mb, 10 * mb, 10 * mb); }, "100.00%", "1.00MB/s 10.00MB/10.00MB", 1},
        // Nothing to measure against yet: no progress rather than NaN.
        {[&] { screen->SetSpeed(0, 0, 0); }, "0.00%", "0.00MB/s 0.00MB/0.00MB", 0},
        {[&] { screen->SetSpeed(0, 5, 0); }, "0.00%", "0.00MB/s 0.00MB/0.00MB", 0},
        {[&] { screen->SetCopyProcess(3, 4); }, "75.00%", "copying", 0.75f},
        {[&] { screen->SetCopyProcess(0, 0); }, "0.00%", "copying", 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].call();
        EXPECT_EQ(TextAt("ProgressArea/Progress"), cases[i].progress) << i;
        EXPECT_EQ(TextAt("ProgressArea/Speed"), cases[i].speed) << i;
        EXPECT_FLOAT_EQ(Bar(), cases[i].bar) << i;
    }

    // The start-up's hint moves only the bar.
    screen->UpdateProgress("loading", 0.5f);
    // The percentage below is still the 0.00% of the last case, which shows that the text was left
    // alone.
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(TextAt("ProgressArea/Progress"), "0.00%");

    // The tasks are started with the agreement still given, so that UpdateDone has both to take
    // back.
    screen->StartUpdate();
    screen->UpdateDone();
    EXPECT_FALSE(screen->confirm);
    EXPECT_FALSE(Shown("ProgressArea"));
    EXPECT_FALSE(Shown("ConfirmBox"));
    EXPECT_EQ(screen->runningTaskCount(), 0u);
}

TEST_F(AssetsUpdateTest, ConsoleTellsEachWholePercentOnce) {
    screen->ShowConfirmBox(100);
    Tap("ConfirmBox/OkBtn");
    // The box and the tap have already logged lines with the same prefix, which would spoil the
    // full comparison below.
    console.Clear();
    // A line appears when the whole percent changes: 5 of 1000 is 0.5% and stays within 0, 12
    // gives 1.20%, 19 is still within 1, and 20 gives 2.00%. The value is printed with its
    // decimals, so 999 shows 99.90%.
    for (std::int64_t done : {0, 5, 12, 19, 20, 999, 1000})
        screen->SetSpeed(1024 * 1024, done, 1000);
    screen->SetCopyProcess(0, 2);
    screen->SetCopyProcess(1, 2);
    // The same step again adds no line; the final 100.00% comes from the hint below and has no
    // text after it.
    screen->SetCopyProcess(1, 2);
    screen->UpdateProgress("", 1);
    EXPECT_EQ(Echoes(), (std::vector<std::string>{
                            "<AssetsUpdate> 0.00%  1.00MB/s 0.00MB/0.00MB",
                            "<AssetsUpdate> 1.20%  1.00MB/s 0.00MB/0.00MB",
                            "<AssetsUpdate> 2.00%  1.00MB/s 0.00MB/0.00MB",
                            "<AssetsUpdate> 99.90%  1.00MB/s 0.00MB/0.00MB",
                            "<AssetsUpdate> 100.00%  1.00MB/s 0.00MB/0.00MB",
                            "<AssetsUpdate> 0.00%  copying",
                            "<AssetsUpdate> 50.00%  copying",
                            "<AssetsUpdate> 100.00%",
                        }));
}

TEST_F(AssetsUpdateTest, ButtonsActOnWhatTheBoxShows) {
    // Nothing shown: the buttons do nothing.
    screen->SelectUpdate();
    screen->SelectExit();
    EXPECT_FALSE(screen->confirm);
    EXPECT_FALSE(engine::Application::quitRequested());

    // The repair offer, from its control: cancel only closes it.
    Tap("FixBtn");
    // The status set here decides what the two buttons mean: cancel closes the repair offer, but
    // quits when the box asks about a download.
    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_FIX);
    EXPECT_EQ(TextAt("ConfirmBox/Title"), "fix");
    EXPECT_EQ(TextAt("ConfirmBox/Content"), "fix it?");
    EXPECT_EQ(TextAt("ConfirmBox/OkBtn/Text"), "ok");
    EXPECT_EQ(TextAt("ConfirmBox/CancelBtn/Text"), "cancel");
    Tap("ConfirmBox/CancelBtn");
    EXPECT_FALSE(Shown("ConfirmBox"));
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(Restarted());

    // The size box: cancel ends the screen's tasks and quits.
    screen->ShowConfirmBox(1);
    // Started before the cancel so that the task count of 0 at the end is the work of the exit.
    screen->StartUpdate();
    Tap("ConfirmBox/CancelBtn");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(screen->confirm);
    EXPECT_EQ(screen->runningTaskCount(), 0u);
}

TEST_F(AssetsUpdateTest, HintAndForceBoxesHideCancelForGood) {
    // The arguments are text ids, not texts: net_title is looked up and shown as net, net_body as
    // lost.
    screen->ShowHintBox("net_title", "net_body");
    EXPECT_EQ(TextAt("ConfirmBox/Title"), "net");
    EXPECT_EQ(TextAt("ConfirmBox/Content"), "lost");
    EXPECT_EQ(TextAt("ConfirmBox/OkBtn/Text"), "ok");
    EXPECT_FALSE(Shown("ConfirmBox/CancelBtn"));
    // With cancel hidden, the echo names only the one button that is left.
    EXPECT_EQ(Echoes().back(), "<AssetsUpdate> net：lost [ok]");

    screen->ShowForceBox();
    EXPECT_EQ(TextAt("ConfirmBox/Title"), "force");
    EXPECT_EQ(TextAt("ConfirmBox/Content"), "store");
    // Both boxes normally offer cancel, but once a hint or force box has hidden it, showing them
    // does not bring it back.
    screen->ShowConfirmBox(1);
    screen->ShowFixBox();
    EXPECT_FALSE(Shown("ConfirmBox/CancelBtn"));

    screen->ShowForceBox();
    // Here OK quits and does not restart, unlike in the hint box, which uses the same button.
    Tap("ConfirmBox/OkBtn");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(Restarted());
}

TEST_F(AssetsUpdateTest, HintOkRestarts) {
    screen->ShowHintBox("net_title", "net_body");
    Tap("ConfirmBox/OkBtn");
    EXPECT_TRUE(Restarted());
    // The restart destroys the old screen and the reference turns empty, so the raw pointer root
    // must not be used from here on.
    EXPECT_FALSE(screen);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(AssetsUpdateTest, RepairDeletesTheDownloadedStateThenRestarts) {
    // One file for each rule: in Config, version.txt and user.txt are deleted by name while
    // app.txt stays; Resources and TmpResources go as whole folders; Log is kept.
    for (const char* file : {"Config/version.txt", "Config/user.txt", "Config/app.txt",
                             "Resources/ui/a.bundle", "TmpResources/part.tmp", "Log/x.log"}) {
        dir.Write(std::string("data/") + file, "x");
    }
    screen->ShowFixBox();
    Tap("ConfirmBox/OkBtn");
    EXPECT_FALSE(fs::exists(data + "/Config/version.txt"));
    EXPECT_FALSE(fs::exists(data + "/Config/user.txt"));
    EXPECT_FALSE(fs::exists(data + "/Resources"));
    EXPECT_FALSE(fs::exists(data + "/TmpResources"));
    EXPECT_TRUE(fs::exists(data + "/Config/app.txt"));
    EXPECT_TRUE(fs::exists(data + "/Log/x.log"));
    EXPECT_TRUE(Restarted());
}

TEST_F(AssetsUpdateTest, RepairWithNothingDownloadedStillRestarts) {
    screen->ShowFixBox();
    screen->SelectUpdate();
    // Called directly, SelectUpdate plays no frame of its own, so the scene change gets one here
    // as it would at the end of a Tap.
    player.Frame();
    EXPECT_TRUE(Restarted());
    // Deleting files and folders that do not exist must not be logged as an error.
    EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty());
}

TEST_F(AssetsUpdateTest, TipsRotateEveryNineteenAndAHalfSecondsWithDotsEveryHalf) {
    screen->ShowConfirmBox(1);
    Tap("ConfirmBox/OkBtn");
    screen->StartUpdate();
    // Leaves out tip5: the template's _bibiMax is 5 and the draw stops below it.
    const std::set<std::string> tips{"tip1", "tip2", "tip3", "tip4"};
    EXPECT_TRUE(tips.contains(TextAt("ProgressArea/Tip"))) << TextAt("ProgressArea/Tip");

    auto* tip = Part("ProgressArea/Tip")->GetComponent<engine::Text>();
    std::vector<std::string> dots;
    for (int frame = 1; frame <= 8; ++frame) {
        player.Frame();
        dots.push_back(TextAt("ProgressArea/Dot"));
    }
    // Half a second is two frames, so the text changes on frames 2, 4, 6 and 8, and the fourth
    // change is back at a single dot.
    EXPECT_EQ(dots, (std::vector<std::string>{"", ".", ".", "...", "...", "..", "..", "."}));

    // Each tip is drawn from 1 .. _bibiMax - 1, 39 half seconds after the last.
    std::set<std::string> shown;
    for (int draw = 0; draw < 24; ++draw) {
        // Blanked before each draw, so a new tip is noticed even when the same one is drawn twice
        // running.
        tip->SetText("");
        // 39 half seconds are 78 frames. Each round waits 77 and checks that nothing came, then
        // plays the one that draws; the first waits 69 because the dots above already used 8.
        player.RunFrames(draw == 0 ? 69 : 77);
        EXPECT_EQ(tip->text(), "") << draw;
        player.Frame();
        shown.insert(tip->text());
    }
    // The draws are random, so the test asks only that each tip shown is one of the four, not that
    // all four appear.
    for (const auto& text : shown) EXPECT_TRUE(tips.contains(text)) << text;

    // It ends with the agreement.
    screen->confirm = false;
    tip->SetText("");
    // 80 frames are 20 s, longer than the 19.5 s between draws, so another tip would have shown by
    // now.
    player.RunFrames(80);
    EXPECT_EQ(tip->text(), "");
    EXPECT_EQ(screen->runningTaskCount(), 0u);
}

TEST_F(AssetsUpdateTest, CharacterPlaysItsGestureAfterTwentyIdleSeconds) {
    ASSERT_NE(Gesture(), nullptr);
    EXPECT_EQ(Gesture()->animation, "IDLE");
    // The second round proves that the idle time starts again from zero once the gesture is over.
    for (int round = 0; round < 2; ++round) {
        player.RunFrames(80);  // 20 s: not yet over
        EXPECT_EQ(Gesture()->animation, "IDLE") << round;
        // The 20 s have to be exceeded, not just reached, so the gesture starts on frame 81.
        player.Frame();
        EXPECT_EQ(Gesture()->animation, "hudong") << round;
        EXPECT_FALSE(Gesture()->loop);
        // The template's gesture lasts 3 s; idle time does not count meanwhile.
        player.RunFrames(10);
        EXPECT_EQ(Gesture()->animation, "hudong") << round;
        // Together with the frame that started it, this is the twelfth quarter second, which makes
        // up the 3 s.
        player.Frame();
        EXPECT_EQ(Gesture()->animation, "IDLE") << round;
        EXPECT_TRUE(Gesture()->loop);
    }
}

TEST_F(AssetsUpdateTest, TheDemoContentHasATextForEverythingTheScreenShows) {
    // Swaps the small tables for the demo's own. The resource manager must be initialised again
    // before Localization::Reload, so that the reload finds the new files.
    engine::Directories::SetApplicationDataDir(std::string(GC_SOURCE_DIR) + "/content/demo/Assets");
    ResourceManager::instance->OnInit();
    Localization::Reload();
    // From here on the log belongs to the demo content alone, so an error found at the end comes
    // from one of the calls below.
    console.Clear();
    screen->ShowConfirmBox(5767168);
    // Only the number is looked for, since the wording around it belongs to the content and may
    // change.
    EXPECT_NE(TextAt("ConfirmBox/Content").find("5.5"), std::string::npos);
    screen->ShowFixBox();
    // The ids the update passes to the hint box.
    screen->ShowHintBox("assetsUpdate_title", "assetsUpdate_NetError");
    screen->ShowForceBox();
    screen->SetSpeed(1024 * 1024, 1024 * 1024, 4 * 1024 * 1024);
    EXPECT_NE(TextAt("ProgressArea/Speed").find("1.00"), std::string::npos);
    screen->SetCopyProcess(1, 2);
    // The template draws tips 1 .. _bibiMax - 1.
    const std::string prefab = ReadFile(std::string(GC_SOURCE_DIR) +
                                        "/content/demo/Assets/UI/AssetsUpdate/AssetsUpdate.prefab");
    // Ties the 5 in the loop below to the template: if the template's limit changes, this fails
    // first and the loop has to follow.
    ASSERT_NE(prefab.find("\"_bibiMax\": 5"), std::string::npos);
    for (int tip = 1; tip < 5; ++tip) {
        EXPECT_NE(Localization::Get("assetsUpdate_bibi_" + std::to_string(tip)), "") << tip;
    }
    EXPECT_EQ(console.texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace client::testing
