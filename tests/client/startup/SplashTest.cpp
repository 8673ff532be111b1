/*
 * Runs the splash scene in a player and checks where it leads: to the start scene in a release
 * build, or to a server list fetched over HTTP when Development=1. A test usually writes app.txt
 * into the temporary package, loads the scene and steps frames, then reads the result from scene
 * objects, static fields and captured console lines. Frames are simulated while the dev-server
 * answers in real time, so waits for the network poll a condition instead of counting frames. The
 * static fields outlive a scene, so they are set again before a case relies on them.
 */
#include "client/startup/Splash.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Modules.h"
#include "client/base/AppConst.h"
#include "client/rendering/GraphicQuality.h"
#include "client/startup/ServerListHander.h"
#include "client/startup/StartScenes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Texture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/client/startup/StartupFixture.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

using nlohmann::json;

// The splash and the server list scenes on a package with two logo
// pictures, the list from a real dev-server; "Game" is an empty stand-in.
class SplashTest : public StartupFixture {
  protected:
    // Declared before sink, so it is constructed earlier and destroyed later than the subscription
    // whose callback appends to it.
    std::vector<std::string> consoleLines;
    engine::Subscription sink = engine::Console::AddSink(
        [this](engine::LogLevel, const std::string& line) { consoleLines.push_back(line); });

    // The base constructor has already set the directories, so the pictures land in the temporary
    // package. The "Game" builder creates one marker object, and finding GameStandIn is how the
    // tests know the start scene was loaded.
    SplashTest() {
        app::InstallHostModules();
        BuildSplashScenes(player.scenes());
        player.scenes().RegisterBuilder(
            "Game", [](engine::Scene&) { engine::SceneObject::Create("GameStandIn"); });
        // The two pictures differ in both width and height, so the logo's size alone tells which
        // one was chosen.
        WritePicture("Splash/logo.png", 40, 20);
        WritePicture("Splash/logo_tc.png", 30, 60);
        // Splash::End() overwrites this static, so it is put back here to keep one test's address
        // out of the next.
        ServerListHander::serverListHost = "selectServerList?zone=1";
    }

    // Fills the picture with a single colour, since only its size matters. The PNG bytes travel in
    // a std::string built from a range, which keeps embedded zero bytes.
    void WritePicture(const std::string& relative, int width, int height) const {
        engine::Texture texture("picture", width, height);
        texture.SetPixels(std::vector<engine::Color32>(size_t(width * height), {200, 10, 10, 255}));
        std::string error;
        const auto bytes = engine::PngWriter::Encode(texture, false, error);
        WritePackageFile(relative, std::string(bytes.begin(), bytes.end()));
    }

    engine::Scene& scene() { return player.scenes().activeScene(); }
    // Looks only in the scene active at the moment of the call, so a name can be found before a
    // scene change and missing after it.
    engine::SceneObject* Find(const char* name) { return scene().FindObject(name); }

    // The splash until its animation has ended (1.5 s at 1/60 s a frame).
    void RunSplash(const std::string& appTxt) {
        // Must be written before the load, because the scene takes its settings from this file.
        WritePackageFile("app.txt", appTxt);
        player.scenes().LoadSceneNow("Splash");
        // 1.5 s at 60 frames a second is 90 frames; the other five leave room for the scene change
        // that follows.
        player.RunFrames(95);
    }

    // Frames until the condition holds, with real time for the request.
    template <typename F>
    bool RunUntil(F done) {
        // The limit is ten seconds of real time, not of simulated frames. A condition that already
        // holds returns true without advancing a frame, and a timeout returns false for the
        // caller's ASSERT_TRUE to report.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Null while the active scene has no such object, so it also shows whether the list scene has
    // been reached.
    ServerListHander* handler() {
        engine::SceneObject* object = Find("ServerListHander");
        return object ? object->GetComponent<ServerListHander>() : nullptr;
    }

    // Returns the direct children in child order, and an empty vector while the list object does
    // not exist, so RunUntil can poll it before the scene has changed.
    std::vector<engine::SceneObject*> Buttons() {
        std::vector<engine::SceneObject*> buttons;
        engine::SceneObject* list = Find("ServerList");
        for (size_t i = 0; list && i < list->childCount(); ++i)
            buttons.push_back(list->GetChild(i));
        return buttons;
    }
};

TEST_F(SplashTest, ThePlatformPicksTheLogoAtItsOwnSize) {
    const std::vector<std::pair<std::string, engine::Vector2>> cases = {
        {"PlatID=1\n", {40, 20}},
        {"PlatID=2\n", {40, 20}},
        {"PlatID=3\n", {30, 60}},
        {"Zone=1\n", {40, 20}},  // absent: "2"
    };
    for (const auto& [appTxt, size] : cases) {
        WritePackageFile("app.txt", appTxt + "Development=0\n");
        // The counter keeps running across loads, so each case compares against the value just
        // before its own load and expects exactly one more call.
        const int before = GraphicQuality::initCalls;
        player.scenes().LoadSceneNow("Splash");
        // Two frames are about 0.03 s, far short of the 1.5 s animation, so the splash is still
        // the active scene when it is inspected.
        player.RunFrames(2);
        EXPECT_EQ(GraphicQuality::initCalls, before + 1);
        auto* splash = Find("Splash")->GetComponent<Splash>();
        ASSERT_TRUE(splash->logoImg);
        EXPECT_EQ(splash->logoImg->sprite(),
                  appTxt == "PlatID=3\n" ? splash->tcSprite.get() : splash->defaultSprite.get())
            << appTxt;
        EXPECT_EQ(splash->logoImg->rectNode()->sizeDelta(), size) << appTxt;
        EXPECT_EQ(splash->_animator.get(), Find("Splash")->GetComponent<engine::Animator>());
    }
}

TEST_F(SplashTest, ReleaseBuildsGoStraightToTheStartSceneWithoutARequest) {
    // MainURL points at this live server so that an unwanted request would be recorded; an empty
    // record then proves that none was sent.
    test_support::DevServer server;
    RunSplash("Development=0\nZone=1\nMainURL=" + server.httpUrl("/main") + "\n");
    EXPECT_TRUE(Find("GameStandIn"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SplashTest, TheListAddressFollowsTheGateAddress) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"a/b/c", "7", "a/b/selectServerList?zone=7"},
        {"http://h:1/x/login2", "3", "http://h:1/x/selectServerList?zone=3"},
        {"", "7", "selectServerList?zone=7"},
    };
    // End() is called on a bare Splash with no scene or frames. The part of the gate address after
    // its last slash is replaced: "a/b/c" keeps "a/b/" and gains "selectServerList?zone=7". An
    // empty gate leaves a relative address.
    for (const auto& [gate, zone, expected] : cases) {
        AppConst::development = true;
        AppConst::gateURL = gate;
        AppConst::zone = zone;
        Splash splash;
        splash.End();
        EXPECT_EQ(ServerListHander::serverListHost, expected) << gate;
    }
    // Relative: against the main URL setting; absolute: as it is.
    AppConst::mainURL = "http://127.0.0.1:9/main";
    // The relative address takes the place of "main", the last segment of mainURL, and keeps the
    // host and port.
    ServerListHander::serverListHost = "selectServerList?zone=7";
    EXPECT_EQ(ServerListHander::RequestUrl(), "http://127.0.0.1:9/selectServerList?zone=7");
    ServerListHander::serverListHost = "http://10.0.0.2/list/selectServerList?zone=1";
    EXPECT_EQ(ServerListHander::RequestUrl(), "http://10.0.0.2/list/selectServerList?zone=1");
}

TEST_F(SplashTest, OneButtonPerServerAndAClickLogsInThere) {
    test_support::DevServer server(
        json{{"serverList",
              {{"servers",
                {{{"id", 1}, {"name", "本地"}, {"ip", "127.0.0.1"}, {"port", "{game}"}},
                 {{"id", 2}, {"name", "二服"}, {"ip", "10.1.2.3"}, {"port", "7002"}},
                 {{"id", 3}, {"name", "三服"}, {"ip", "example.test"}, {"port", "7003"}}}}}}});
    RunSplash("Development=1\nZone=7\nMainURL=" + server.httpUrl("/main") + "\n");
    ASSERT_TRUE(handler());
    // The list arrives some frames after the scene opens, so the buttons are awaited before their
    // pointers are collected.
    ASSERT_TRUE(RunUntil([&] { return Buttons().size() == 3; }));
    const auto buttons = Buttons();
    std::vector<std::string> texts;
    for (auto* button : buttons) {
        EXPECT_TRUE(button->activeInHierarchy());
        texts.push_back(button->GetChild(0)->GetComponent<engine::Text>()->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"本地", "二服", "三服"}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The zone from app.txt reaches the server as the query parameter.
    EXPECT_EQ(requests[0]["zone"], "7");

    // Emptied so that the address line found below can only come from the click.
    consoleLines.clear();
    buttons[1]->GetComponent<engine::Button>()->onClick().Raise();
    EXPECT_EQ(AppConst::loginHost, "10.1.2.3");
    EXPECT_EQ(AppConst::loginPort, "7002");
    EXPECT_TRUE(AppConst::loginOverride);
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(), "10.1.2.3:7002"),
              consoleLines.end());
    player.RunFrames(2);
    EXPECT_TRUE(Find("GameStandIn"));
}

TEST_F(SplashTest, ABadListLeavesNoButtonsAndTheSceneStays) {
    for (const char* fault : {"404", "notJson", "wrongType"}) {
        test_support::DevServer server(json{{"serverList", {{"fault", fault}}}});
        // Lines from the previous fault must go, because exactly one warning is expected for each.
        consoleLines.clear();
        RunSplash("Development=1\nZone=1\nMainURL=" + server.httpUrl("/main") + "\n");
        ASSERT_TRUE(RunUntil([&] { return server.requests().size() == 1; })) << fault;
        // The answer arrives and is refused with one warning.
        ASSERT_TRUE(RunUntil([&] {
            return std::any_of(consoleLines.begin(), consoleLines.end(), [](const std::string& l) {
                return l.find("<ServerList>") != std::string::npos;
            });
        })) << fault;
        // Extra frames give a repeated warning or a late scene change the chance to show up before
        // the checks.
        player.RunFrames(3);
        std::vector<std::string> warnings;
        for (const auto& line : consoleLines) {
            if (line.find("<ServerList>") != std::string::npos) warnings.push_back(line);
        }
        ASSERT_EQ(warnings.size(), 1u) << fault;
        // Only this fault concerns a single field, so only its warning has to name it.
        if (std::string(fault) == "wrongType") {
            EXPECT_NE(warnings[0].find("port"), std::string::npos) << warnings[0];
        }
        EXPECT_TRUE(Buttons().empty()) << fault;
        EXPECT_TRUE(handler()->_serverList.empty()) << fault;
        EXPECT_FALSE(Find("GameStandIn")) << fault;
        EXPECT_TRUE(Find("ServerListHander")) << fault;
    }
}

}  // namespace
}  // namespace client::testing
