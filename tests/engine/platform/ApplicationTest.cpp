/*
 * Checks the process-wide state behind Application, SystemInfo and Directories. Tests change it
 * through static calls such as Quit, Init, Set and the Raise functions, then read it back through
 * the getters. As this state outlives a single test, the fixture resets the three classes before
 * and after each one.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Directories.h"
#include "engine/platform/SystemInfo.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        Application::Reset();
        Directories::Reset();
        SystemInfo::Reset();
    }
};

TEST_F(ApplicationTest, QuitIsARequestWithTheLastCode) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit(3);
    Application::Quit(7);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 7);
    // Quit only records the request and the latest code, 7 here. isQuitting turns true in the next
    // test, after RaiseQuitting.
    EXPECT_FALSE(Application::isQuitting());
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

TEST_F(ApplicationTest, NotificationsUpdateStateBeforeListenersRun) {
    std::vector<std::string> seen;
    auto focus = Application::OnFocusChanged([&](bool focused) {
        // Reads the state from inside the callback. A listener called before the update would log
        // "focus off stale" and fail the comparison below.
        seen.push_back(std::string("focus ") + (focused ? "on" : "off") +
                       (Application::isFocused() == focused ? "" : " stale"));
    });
    auto pause = Application::OnPauseChanged(
        [&](bool paused) { seen.push_back(std::string("pause ") + (paused ? "on" : "off")); });
    const auto quitting = Application::OnQuitting([&] { seen.push_back("quitting"); });

    Application::RaiseFocusChanged(false);
    Application::RaisePauseChanged(true);
    // The second focus change therefore leaves no entry in seen, yet isFocused still follows it.
    focus.Cancel();
    Application::RaiseFocusChanged(true);
    Application::RaiseQuitting();

    EXPECT_EQ(seen, (std::vector<std::string>{"focus off", "pause on", "quitting"}));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(ApplicationTest, FactsComeFromTheProfileAndPathsFromTheDirectories) {
    DeviceProfile profile;
    profile.systemLanguage = SystemLanguage::Japanese;
    profile.internetReachability = NetworkReachability::NotReachable;
    profile.deviceModel = "Tablet";
    profile.systemMemorySize = 4096;
    Application::Init(profile);
    SystemInfo::Init(profile);
    // The trailing slash must not be doubled when "assets" is appended: the expected path is
    // /opt/game/base.apk/assets.
    Directories::Set("/opt/game/base.apk/", "/data/user/game");

    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::platform(), "Android");
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(SystemInfo::deviceModel(), "Tablet");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
    EXPECT_EQ(Application::persistentDataPath(), "/data/user/game");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/base.apk/assets");
    // Until an application data directory is set, dataPath gives the same path as
    // streamingAssetsPath; afterwards it gives that directory.
    EXPECT_EQ(Application::dataPath(), "/opt/game/base.apk/assets");
    Directories::SetApplicationDataDir("/opt/game/data");
    EXPECT_EQ(Application::dataPath(), "/opt/game/data");
}

}  // namespace
}  // namespace engine
