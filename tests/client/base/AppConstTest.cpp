#include "client/base/AppConst.h"

#include "engine/platform/Application.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

class AppConstTest : public StartupFixture {};

TEST_F(AppConstTest, InitialValuesComeFromThePlatform) {
    engine::DeviceProfile profile;
    profile.screenWidth = 1920;
    profile.screenHeight = 1200;
    profile.deviceModel = "Pixel";
    profile.operatingSystem = "Android 14";
    engine::Screen::Init(profile);
    engine::SystemInfo::Init(profile);
    AppConst::Reset();

    EXPECT_EQ(AppConst::screenWidth, 1920);
    EXPECT_EQ(AppConst::screenHeight, 1200);
    EXPECT_EQ(AppConst::device, "Pixel");
    EXPECT_EQ(AppConst::os, "Android 14");
    EXPECT_EQ(AppConst::configPath, data + "/Config/");
    EXPECT_EQ(AppConst::logPath, data + "/Log/");
    EXPECT_EQ(AppConst::advPath, data + "/ADV/");
    EXPECT_EQ(AppConst::resourcesPath, data + "/Resources/");
    EXPECT_EQ(AppConst::tmpResourcesPath, data + "/TmpResources/");
    EXPECT_EQ(AppConst::screenShotPath, data + "/screenshot.png");
    EXPECT_EQ(AppConst::packageDataPath, package + "/assets/Data/");
    EXPECT_EQ(AppConst::packageABPath, package + "!assets/assetbundle/");
    EXPECT_EQ(AppConst::zone, "0");
    EXPECT_EQ(AppConst::serverId, "1");
    EXPECT_EQ(AppConst::lngType, 1);
    EXPECT_EQ(AppConst::qualityLevel, 3);
    EXPECT_EQ(AppConst::LocalTypeList, (std::vector<std::string>{"CN", "EN", "JP", "TC"}));
}

TEST_F(AppConstTest, ReadsEveryKey) {
    WritePackageFile("app.txt",
                     "PlatID=7\r\nSDKType=2\r\nZone=12\r\nMainURL=http://a/b?x=1\r\n"
                     "ResourceMode=2\r\nLanguage=3\r\nMsgCacheLimit=-1\r\nAudioClipLimit=+4\r\n"
                     "ConnectTimeOut= 9\r\nShowReporter=1\r\nShowFPS=0\r\nDevelopment=yes\r\n");
    AppConst::Init();
    EXPECT_EQ(AppConst::platID, 7);
    EXPECT_EQ(AppConst::sdkype, 2);
    EXPECT_EQ(AppConst::zone, "12");
    EXPECT_EQ(AppConst::mainURL, "http://a/b?x=1");
    EXPECT_EQ(AppConst::resourceMode, 2);
    EXPECT_EQ(AppConst::lngType, 3);
    EXPECT_EQ(AppConst::msgCacheLimit, -1);
    EXPECT_EQ(AppConst::audioClipLimit, 4);
    EXPECT_EQ(AppConst::connectTimeOut, 9);
    EXPECT_TRUE(AppConst::showReporter);
    EXPECT_FALSE(AppConst::showFPS);
    EXPECT_FALSE(AppConst::development);
    EXPECT_EQ(AppConst::runPlatform, engine::Application::platformCode());
    EXPECT_EQ(Debugger::debugLevel, 0);
}

TEST_F(AppConstTest, AbsentKeysTakeTheirDefaults) {
    AppConst::lngType = 1;
    AppConst::Init();  // no app.txt at all
    EXPECT_TRUE(console.Contains("GetDataFromWWW www.error: "));
    EXPECT_EQ(AppConst::platID, 2);
    EXPECT_EQ(AppConst::sdkype, 1);
    EXPECT_EQ(AppConst::zone, "");
    EXPECT_EQ(AppConst::mainURL, "");
    EXPECT_EQ(AppConst::resourceMode, 0);
    EXPECT_EQ(AppConst::lngType, 0);  // not its initial 1
    EXPECT_EQ(AppConst::msgCacheLimit, 50);
    EXPECT_EQ(AppConst::audioClipLimit, 10);
    EXPECT_EQ(AppConst::connectTimeOut, 5);
    EXPECT_TRUE(AppConst::showReporter && AppConst::showFPS && AppConst::development);
}

TEST_F(AppConstTest, OnlyTheFlagTextOneTurnsLoggingOn) {
    for (const auto& [value, level] : std::vector<std::pair<std::string, int>>{
             {"1", 0}, {"0", 3}, {"true", 3}, {" 1", 3}, {"", 3}}) {
        WritePackageFile("app.txt", "ShowReporter=" + value + "\r\n");
        AppConst::Init();
        EXPECT_EQ(Debugger::debugLevel, level) << "ShowReporter=\"" << value << "\"";
    }
}

TEST_F(AppConstTest, MalformedIntegerStopsInitAtThatKey) {
    for (const std::string bad : {"abc", "", "1.5", "99999999999", "1 2", "0x10"}) {
        AppConst::Reset();
        WritePackageFile("app.txt", "PlatID=5\r\nZone=9\r\nResourceMode=" + bad + "\r\n");
        try {
            AppConst::Init();
            ADD_FAILURE() << "accepted ResourceMode=\"" << bad << "\"";
        } catch (const ConfigurationError& e) {
            EXPECT_NE(std::string(e.what()).find("\"ResourceMode\""), std::string::npos);
        }
        // Keys before it were read; the ones after it were not.
        EXPECT_EQ(AppConst::platID, 5);
        EXPECT_EQ(AppConst::zone, "9");
        EXPECT_EQ(AppConst::lngType, 1);
    }
}

TEST_F(AppConstTest, InitAgainOverwritesWhatItReadsAndKeepsTheRest) {
    WritePackageFile("app.txt", "Zone=1\r\n");
    AppConst::Init();
    AppConst::gateURL = "gate:1";
    AppConst::zone = "changed";
    WritePackageFile("app.txt", "Zone=2\r\n");
    AppConst::Init();
    EXPECT_EQ(AppConst::zone, "2");
    EXPECT_EQ(AppConst::gateURL, "gate:1");
}

}  // namespace
}  // namespace client::testing
