/*
 * Runs the resource update up to the point where it finishes, asks for a new program or reports a
 * failure. A test first lays out the package, the local version file and the server's answers,
 * then calls Begin and runs frames until a state or log line appears. That order matters, because
 * the update works from these as soon as it runs. Tables of cases feed the tests for starts, CDN
 * choice and failures, while plain tests cover paths that need steps of their own. Results are
 * read from the log, the local files and the reports sent.
 */
#include <gtest/gtest.h>

#include "engine/net/HostLookup.h"
#include "tests/client/update/UpdateFixture.h"

namespace client::testing {
namespace {

class UpdateVersionCheckTest : public UpdateFixture {};

// ----- versions: nothing to download

struct StartCase {
    const char* name;
    int packageVersion;
    const char* packageForce;
    int localVersion;  // -1: no local "version.txt"
    const char* localForce;
    const char* id;
    bool emptied;               // the downloaded-content directory
    const char* askedForce;     // what the main request and the local file name
    const char* localResource;  // the local "Resource_Version" afterwards
    engine::LogLevel level;
    const char* last;
};

// gtest finds this through the namespace of StartCase, so it must stay there. Without it a failure
// would print the struct as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartTest : public UpdateFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, VersionsDecideWithoutAskingThePlayer) {
    const StartCase& c = GetParam();
    Package(c.packageVersion, c.packageForce, Numbered(2));
    // A negative version leaves the local file out altogether, as on a first start; the log then
    // gives the local version as 0.
    if (c.localVersion >= 0) LocalVersion(c.localVersion, c.localForce);
    dir.Write("data/Resources/old", "downloaded before");
    StartServer(c.id, json::object(), 1);
    Begin();
    ASSERT_TRUE(RunToFinish());

    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_NONE);
    EXPECT_TRUE(Logged(c.last, c.level));
    EXPECT_TRUE(Logged("<Update> 包内资源版本：" + std::to_string(c.packageVersion)));
    EXPECT_TRUE(Logged("<Update> 本地资源版本：" + std::to_string(std::max(c.localVersion, 0))));
    // The higher of the package and local force versions is sent: 1.2 over 1.0 in one case, 1.5
    // over 1.0 in another.
    EXPECT_TRUE(Logged("<Update> 主URL：" + server->httpUrl("/main") +
                       "?platform=9999&zone=1&version=" + c.askedForce));
    EXPECT_TRUE(fs::is_directory(AppConst::resourcesPath));
    EXPECT_EQ(fs::exists(AppConst::resourcesPath + "old"), !c.emptied);
    EXPECT_EQ(LocalValue("Force_Version"), c.askedForce);
    EXPECT_EQ(LocalValue("Resource_Version"), c.localResource);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

// The last number of the id is the resource version and the rest the force version, so 1.0.3 reads
// as 1.0 and 3. A remote 4 against a local 5 only warns and keeps 5.
const StartCase kStartCases[] = {
    {"FirstStartCopiesThePackageVersion", 3, "1.0", -1, "", "1.0.3", true, "1.0", "3",
     engine::LogLevel::Info, "<Update> 无需更新！"},
    {"PackageEqualToLocalDropsDownloads", 5, "1.0", 5, "1.0", "1.0.5", true, "1.0", "5",
     engine::LogLevel::Info, "<Update> 无需更新！"},
    {"PackageNewerReplacesTheLocalFile", 6, "1.0", 5, "1.0", "1.0.6", true, "1.0", "6",
     engine::LogLevel::Info, "<Update> 无需更新！"},
    {"PackageOlderKeepsDownloads", 3, "1.0", 5, "1.0", "1.0.5", false, "1.0", "5",
     engine::LogLevel::Info, "<Update> 无需更新！"},
    {"RemoteOlderOnlyWarns", 3, "1.0", 5, "1.0", "1.0.4", false, "1.0", "5",
     engine::LogLevel::Warning, "<Update> *注意*远端版本小于本地版本！"},
    {"PackageForceVersionWins", 3, "1.2", 3, "1.0", "1.2.3", true, "1.2", "3",
     engine::LogLevel::Info, "<Update> 无需更新！"},
    {"LocalForceVersionStays", 3, "1.0", 3, "1.5", "1.5.3", true, "1.5", "3",
     engine::LogLevel::Info, "<Update> 无需更新！"},
};
// gtest accepts only letters, digits and underscores in a generated name, and names must be
// unique, so each case name is one word.
INSTANTIATE_TEST_SUITE_P(Cases, StartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The package file has a comment line and ends without a line break. The local copy keeps the keys
// in order, drops the comment and ends each line with CRLF, the last one too.
TEST_F(UpdateVersionCheckTest, FirstStartWritesThePackageKeysLocally) {
    WritePackageFile("version.txt", "Force_Version=1.0\r\n# shipped\r\nResource_Version=3\r\nX=y");
    StartServer("1.0.3", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunToFinish());
    EXPECT_EQ(ReadFile(LocalVersionFile()), "Force_Version=1.0\r\nResource_Version=3\r\nX=y\r\n");
}

// The id 2.0.4 asks for a program newer than the local 1.0, so the check stops before it logs a
// remote resource version.
TEST_F(UpdateVersionCheckTest, ANewerForceVersionShowsTheForceBoxAndNeverFinishes) {
    Package(3, "1.0", Numbered(2));
    StartServer("2.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return screen->status() == AssetsUpdate::STATUS_FORCE; }));
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_FORCE);
    EXPECT_TRUE(Logged("<Update> 强更程序版本：2  本地程序版本:1.0"));
    EXPECT_TRUE(Logged("<Update> 去商店下载最新版本！"));
    EXPECT_FALSE(console.Contains("<Update> 远端资源版本"));
    EXPECT_EQ(LocalValue("Force_Version"), "1.0");
}

// ----- CDN choice

struct CdnCase {
    const char* name;
    std::function<std::string(const UpdateFixture&)> list;
    int chosen;  // index of the network chosen, -1 for none
};

void PrintTo(const CdnCase& c, std::ostream* out) {
    *out << c.name;
}

class CdnTest : public UpdateFixture, public ::testing::WithParamInterface<CdnCase> {};

// The SDK answers with addresses separated by commas. For Cdn(0),Cdn(1) the first gives 404 for
// the probe file, so index 1 is chosen and the update goes on to the end.
TEST_P(CdnTest, TheFirstAddressThatAnswersWins) {
    const CdnCase& c = GetParam();
    Package(3, "1.0", Numbered(2));
    const Files remote = Numbered(2, "v2");
    const std::string list = Serve(4, remote);
    // The first network lacks the probe file.
    StartServer("1.0.4", {{"/demo/4/version.txt", {{"404", true}}}});
    AnswerCdn(c.list(*this));
    Begin();
    if (c.chosen >= 0) {
        ASSERT_TRUE(RunAgreeing());
        EXPECT_TRUE(Logged("<Update> 得到最快的CDN地址为：" + Cdn(std::size_t(c.chosen))));
        const auto infos = Logged();
        EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [&](const std::string& text) {
            return text.ends_with("\nURL = " + Cdn(0) + "/demo/4/");
        }));
        ExpectContent(remote, list);
        return;
    }
    // Without a usable address there is no host to put in front, so the report carries the bare
    // path /demo/4/ and an empty IP.
    ASSERT_TRUE(RunUntil([&] { return HasError("<Update> 获取cdn地址失败！"); }));
    EXPECT_EQ(Reports().back(),
              (std::vector<std::string>{
                  "4003", "resource-update-fail",
                  UpdateFailPointInfo{"/demo/4/", "", "无法获取远端资源版本"}.ToJson()}));
    // A negative count fails the first check, so the hint box must appear, and must do so within
    // kWatchFrames frames.
    const int frames = FramesToHint();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_NE(screen->status(), AssetsUpdate::STATUS_CONFIRM);
}

const CdnCase kCdnCases[] = {
    {"FirstFailsSecondAnswers", [](const UpdateFixture& f) { return f.Cdn(0) + "," + f.Cdn(1); },
     1},
    {"BothFail", [](const UpdateFixture& f) { return kClosed + "," + f.Cdn(0); }, -1},
    {"TheSdkHasNone", [](const UpdateFixture&) { return std::string("-1"); }, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, CdnTest, ::testing::ValuesIn(kCdnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The SDK's answer may arrive after the update object is destroyed. The test holds the answer
// back, destroys the manager and only then delivers it.
TEST_F(UpdateVersionCheckTest, ACdnAnswerAfterTheUpdateIsGoneIsDropped) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4");
    bridge = std::make_shared<engine::DesktopNativeBridge>(json{{"receiver", "ZuSDKHelper"}});
    engine::NativeBridge::Install(bridge);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return !bridge->calls("ZuBaseSDKgetUpdateCDNPath").empty(); }));
    // Destroyed at once, so the object is gone when the answer comes on the next line. The manager
    // pointer must not be used from here on.
    engine::Object::DestroyImmediate(manager);
    bridge->Answer("ZuSDKHelper", "CDNCallback", Cdn(0));
    // Long enough for a probe of the loopback network to be answered.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunUntil([&] { return std::chrono::steady_clock::now() > end; });
    EXPECT_FALSE(console.Contains("<Update> 得到最快的CDN地址为"));
}

// ----- failed requests

struct FailureCase {
    const char* name;
    struct Expected {
        std::string dataPath;
        std::string dataCDNIP;
        std::string failType;
        std::string error;  // the start of the error line
    };
    std::function<Expected(UpdateFixture&)> arrange;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureTest : public UpdateFixture, public ::testing::WithParamInterface<FailureCase> {};

// arrange runs between Package and Begin, so a case can still change what the update will meet. By
// the time the error line is logged, the report must have been sent.
TEST_P(FailureTest, ReportsLogsAndShowsTheHintBox) {
    Package(3, "1.0", Numbered(2));
    const auto expected = GetParam().arrange(*this);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return HasError(expected.error); }))
        << expected.error << "\n"
        << ::testing::PrintToString(Logged(engine::LogLevel::Error));
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports().back(),
              (std::vector<std::string>{
                  "4003", "resource-update-fail",
                  UpdateFailPointInfo{expected.dataPath, expected.dataCDNIP, expected.failType}
                      .ToJson()}));
    const int frames = FramesToHint();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    EXPECT_TRUE(Logged("<Download> 网络中断！"));
    // The hint box must not let the update end by itself, and the local version stays at the
    // package's 3.
    player.RunFrames(200);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
    EXPECT_FALSE(fs::exists(AppConst::resourcesPath + "evil"));
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath + "evil"));
}

using Expected = FailureCase::Expected;
// The query both requests share. The main request adds &version=1.0 after it; the getVersion
// request is sent without.
const std::string kAsked = "?platform=1001&zone=1";

const FailureCase kFailureCases[] = {
    {"MainRequestFails",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         AppConst::mainURL = f.server->httpUrl("/status/404");
         const std::string url = AppConst::mainURL + kAsked + "&version=1.0";
         return Expected{url, "127.0.0.1", "无法解析相关URL",
                         "<Update> 无法解析相关URL\n" + url + "\n"};
     }},
    {"MainRequestFailsOnAHostName",
     [](UpdateFixture& f) {
         // Looked up only now that the report needs it, while frames go on.
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         AppConst::mainURL =
             "http://localhost:" + std::to_string(f.server->httpPort()) + "/status/404";
         const std::string url = AppConst::mainURL + kAsked + "&version=1.0";
         // localhost can resolve to an IPv4 or an IPv6 address depending on the machine, so the
         // expected one is looked up rather than written down.
         const std::string address =
             engine::HostLookup::Start(url)->Wait(std::chrono::seconds(5)).address;
         return Expected{url, address, "无法解析相关URL",
                         "<Update> 无法解析相关URL\n" + url + "\n"};
     }},
    {"NoMainUrl",
     [](UpdateFixture& f) {
         f.AnswerCdn("-1");
         AppConst::mainURL.clear();
         const std::string url = kAsked + "&version=1.0";
         return Expected{url, "", "无法解析相关URL", "<Update> 解析主URL IP失败。\n" + url};
     }},
    {"VersionRequestFails",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         // The body of the main answer is the base address for the next request, so this file
         // sends getVersion to kClosed.
         f.Write("files/main", kClosed);
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = kClosed + "/getVersion" + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url + "\n"};
     }},
    {"VersionWithoutId",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         f.Write("files/main", f.server->httpUrl("/files/none"));
         f.Write("files/none/getVersion", R"({"platform": "1001", "address": "demo"})");
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = f.server->httpUrl("/files/none/getVersion") + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url};
     }},
    {"VersionWithAnIdThatIsNoVersion",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         f.Write("files/main", f.server->httpUrl("/files/bad"));
         f.Write("files/bad/getVersion", R"({"id": "latest"})");
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = f.server->httpUrl("/files/bad/getVersion") + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url};
     }},
    // Bytes that are not UTF-8 reach the report's address and are replaced
    // there; the update still takes the failing path.
    {"MainAnswerIsNotUtf8",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         const std::string base = f.server->httpUrl("/files/x") + "\xE9";
         f.Write("files/main", base);
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = base + "/getVersion" + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url + "\n"};
     }},
    {"VersionAnswerIsBinary",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         f.Write("files/main", f.server->httpUrl("/files/bin"));
         // The length is given because the text holds a zero byte: 7 bytes before the brace and 14
         // from it on make 21. Without it the string would end after PNG and the id would never be
         // sent.
         f.Write("files/bin/getVersion", std::string("\x89PNG\0\xE9\xFF{\"id\":\"1.0.4\"}", 21));
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = f.server->httpUrl("/files/bin/getVersion") + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url};
     }},
    {"VersionIdIsNotUtf8",
     [](UpdateFixture& f) {
         f.StartServer("1.0.4");
         f.AnswerCdn("-1");
         f.Write("files/main", f.server->httpUrl("/files/latin"));
         f.Write("files/latin/getVersion", "{\"id\": \"1.0.4\xE9\"}");
         AppConst::mainURL = f.server->httpUrl("/files/main");
         const std::string url = f.server->httpUrl("/files/latin/getVersion") + kAsked;
         return Expected{url, "127.0.0.1", "无法获取远端资源版本",
                         "<Update> 无法获取远端资源版本\n" + url};
     }},
    {"FileListFails",
     [](UpdateFixture& f) {
         f.Serve(4, Numbered(2, "v2"));
         // Only the list answers 404, so the version check and the CDN probe pass and the failure
         // falls on the list.
         f.StartServer("1.0.4", {{UpdateFixture::ListPath(4), {{"404", true}}}});
         f.AnswerCdn(f.Cdn(0));
         const std::string base = f.Cdn(0) + "/demo/4/assetbundle/";
         return Expected{base, "127.0.0.1", "无法获取远端文件列表",
                         "<Update> 无法获取远端文件列表：" + base + "\n"};
     }},
    {"FileListNamesAFileOutsideItsDirectory",
     [](UpdateFixture& f) {
         f.Serve(4, Numbered(2, "v2"));
         // Written after Serve so that this list is the one found for version 4. The error counts
         // records from 1, so ../evil is record 2.
         f.Write("net/4/assetbundle/filelist",
                 Text(FileList::WriteBundle({{"f0", engine::Md5::OfBytes("x"), 1},
                                             {"../evil", engine::Md5::OfBytes("x"), 1}})));
         f.StartServer("1.0.4");
         f.AnswerCdn(f.Cdn(0));
         const std::string base = f.Cdn(0) + "/demo/4/assetbundle/";
         return Expected{base, "127.0.0.1", "无法获取远端文件列表",
                         "<Update> 无法获取远端文件列表：" + base + "\nrecord 2 names ../evil"};
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, FailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client::testing
