/*
 * Drives the resource update frame by frame against a local server and checks what it leaves
 * behind: files on disk, version values, log lines and reported events. A test first lays out the
 * installed package, then the served content, then starts the server, and only then calls Begin,
 * so every fault or file difference set up earlier is in place when the update looks. The first
 * test follows a whole successful update; the next three cut the network at different stages. The
 * parameterized test runs one shared body over a table of local faults, where each case arranges
 * its own trouble and names the error line it must cause.
 */
#include <gtest/gtest.h>

#include "tests/client/update/UpdateFixture.h"

namespace client::testing {
namespace {

class UpdateManagerTest : public UpdateFixture {};

TEST_F(UpdateManagerTest, AnUpdateDownloadsTheChangedFilesAndRaisesTheVersion) {
    // Local: f0 as served, f1 same size other bytes, f2 other size; f3 and f4 new.
    const Files remote = Numbered(5, "v2");
    Files local = {remote[0], {"f1", remote[1].second}, {"f2", "short"}};
    // Changes one byte and leaves the length alone, so f1 can only be told apart by its MD5, while
    // f2 is already caught by its size.
    local[1].second[0] = 'X';
    Package(3, "1.0", local);
    const std::string list = Serve(4, remote);
    StartServer("1.0.4");
    AnswerCdn(Cdn(0) + "," + Cdn(1));
    Begin();
    ASSERT_TRUE(RunAgreeing());

    ExpectContent(remote, list);
    EXPECT_EQ(LocalValue("Resource_Version"), "4");
    EXPECT_EQ(LocalValue("Force_Version"), "1.0");
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath));
    // The stored URL carries no query; the log line expected below shows it with platform and zone
    // appended.
    EXPECT_EQ(AppConst::versionURL, server->httpUrl("/getVersion"));
    EXPECT_EQ(AppConst::gateURL, server->httpUrl("/login2"));
    // f0 is already right and is left out, so four files of 40 bytes give the 160 that the log
    // also states.
    EXPECT_EQ(manager->_downloadTotalSize, 4 * 40);
    EXPECT_EQ(manager->downloadedSize(), 4 * 40);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});

    const std::string base = server->httpUrl("");
    const std::string d = Cdn(0) + "/demo/4/assetbundle/";
    // The order matters as much as the text: f0 has no line at all, and the 50 event comes only
    // after f3, although f1 and f2 already make 80 of the 160 bytes.
    const std::vector<std::string> expected{
        "<Update> 包内资源版本：3",
        "<Update> 本地资源版本：0",
        "<Update> 主URL：" + base + "/main?platform=1001&zone=1&version=1.0",
        "<Update> 获取到的URL：" + base,
        "<Update> 版本号URL：" + base + "/getVersion?platform=1001&zone=1",
        "<Update> 强更程序版本：1  本地程序版本:1.0",
        "<Update> 远端资源版本：4",
        "<Update> 得到最快的CDN地址为：" + Cdn(0),
        "<Download> [f1] MD5不一致，Download！",
        "<Download> [f2] 大小不一致，Download！",
        "<Download> [f3] 不存在，Download！",
        "<Download> [f4] 不存在，Download！",
        "<Download> 下载文件总大小：160",
        "<Download> 开始下载！",
        "打点, key = resource-update-start, value = "
        "{\"dataPath\":\"" +
            d + "\",\"detail\":\"resource-update-start\"}",
        "<Download> 下载成功：f1",
        "<Download> 下载成功：f2",
        "<Download> 下载成功：f3",
        "三方打点, key = custom_update50, value = {}",
        "<Download> 下载成功：f4",
        "<Update> 更新资源至：4",
        "打点, key = resource-update-success, value = "
        "{\"dataPath\":\"" +
            d + "\",\"detail\":\"resource-update-success\"}",
        "三方打点, key = custom_update100, value = {}",
    };
    EXPECT_EQ(UpdateLines(), expected);
    EXPECT_EQ(Reports(),
              (std::vector<std::vector<std::string>>{
                  {"4001", "resource-update-start",
                   "{\"dataPath\":\"" + d + "\",\"detail\":\"resource-update-start\"}"},
                  {"4002", "resource-update-success",
                   "{\"dataPath\":\"" + d + "\",\"detail\":\"resource-update-success\"}"}}));
    // The custom_ events go to analytics alone; the exact comparison of the reports above shows
    // that they are not sent there.
    EXPECT_EQ(AnalyticsKeys(), (std::vector<std::string>{"custom_update50", "custom_update100"}));
}

// ----- network loss

TEST_F(UpdateManagerTest, NoReachabilityAtTheStartShowsTheHintBoxAtOnce) {
    Package(3, "1.0", Numbered(2));
    StartServer("1.0.3", json::object(), 1);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Begin();
    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_HINT);
    EXPECT_TRUE(Logged("<Download> 网络中断！"));
    // The checks below are for things that must not happen, so frames have to pass first to give
    // them the chance.
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_FALSE(console.Contains("<Update> 获取到的URL"));
}

TEST_F(UpdateManagerTest, ReachabilityLostWhileWaitingShowsTheHintBoxWithinTwoSeconds) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4", json::object(), 1);
    Begin();
    // Waits for the confirm box without agreeing, so the connection is lost while the update
    // stands still for the player.
    ASSERT_TRUE(RunUntil([&] { return screen->status() == AssetsUpdate::STATUS_CONFIRM; }));
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const int frames = FramesToHint();
    // Rejects a negative count, which the upper bound alone would let through.
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    EXPECT_TRUE(Logged("<Download> 网络中断！"));
    screen->SelectUpdate();  // the hint box's button is no agreement
    // The network is back for the next 300 frames, which shows that its return alone does not set
    // the update going again.
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_FALSE(console.Contains("<Download> 开始下载！"));
}

TEST_F(UpdateManagerTest, ReachabilityLostDuringADownloadStopsIt) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    // Holding the answer for f0 for two seconds keeps the download under way when the network goes
    // a few frames later.
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"stallMs", 2000}}}}, 1);
    Begin();
    // The condition also acts: it gives the player's agreement while it polls, without which the
    // download would not start.
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        return console.Contains("<Download> 开始下载！");
    }));
    player.RunFrames(5);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const int frames = FramesToHint();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
}

// ----- failures of the device: visible, never a silent loop

struct StopCase {
    // Also becomes the test's name suffix, so it must be unique and made of characters that
    // GoogleTest accepts there.
    const char* name;
    // Arranges the package (version 3), the content (version 4) and the
    // fault; returns the start of the error line.
    std::function<std::string(UpdateFixture&)> arrange;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class, which TestWithParam would add a second time.
class StopTest : public UpdateFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsOnErrorWithoutANewVersion) {
    // Runs before the size limit is taken, so the case can write its own files freely; it may also
    // set diskLimit and atAgreement, which are read below.
    const std::string error = GetParam().arrange(*this);
    std::optional<FileSizeLimit> limit;
    if (diskLimit > 0) limit.emplace(diskLimit);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        // The fault is planted just before the agreement, so the update gets as far as the confirm
        // box undisturbed and meets it once it goes on.
        if (screen->status() == AssetsUpdate::STATUS_CONFIRM && !screen->confirm) {
            if (atAgreement) atAgreement();
            screen->SelectUpdate();
        }
        return HasError(error);
    })) << ::testing::PrintToString(Logged(engine::LogLevel::Error));
    const int frames = FramesToHint();
    // With room on the disk again a hidden retry could succeed, so the 200 frames that follow must
    // still end with version 3 and no file list.
    limit.reset();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    player.RunFrames(200);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
    EXPECT_FALSE(fs::exists(AppConst::resourcesPath + "filelist"));
    EXPECT_FALSE(console.Contains("<Update> 更新资源至"));
}

const StopCase kStopCases[] = {
    {"DownloadsCannotBeWritten",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(2));
         f.Serve(4, Numbered(2, "v2", 2000));
         f.StartServer("1.0.4", json::object(), 1);
         f.diskLimit = 1000;
         return std::string("<Download> no room for f0: cannot write 2000 bytes");
     }},
    {"RoomForSmallFilesButNotTheDownload",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(2));
         f.Serve(4, Numbered(2, "v2", 20000));
         f.StartServer("1.0.4", json::object(), 1);
         // Leaves room for writes up to 8000 bytes, unlike the 1000 above, but not for a 20000
         // byte download.
         f.diskLimit = 8000;
         return std::string("<Download> no room for f0: cannot write 20000 bytes");
     }},
    {"CopyFails",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(2));
         const Files remote = Numbered(2, "v2", 2000);
         f.Serve(4, remote);
         f.Resumable(remote, {"f0", "f1"});
         f.StartServer("1.0.4", json::object(), 1);
         // The copy's temporary name taken: neither a link nor a copy lands.
         f.atAgreement = [] {
             // The directory is given a child so that it is not empty and cannot simply be removed
             // or replaced by a file.
             fs::create_directories(
                 engine::AtomicFile::TemporaryName(AppConst::resourcesPath + "f1") + "/taken");
         };
         return std::string("<Update> cannot copy f1: ");
     }},
    {"TheListCannotBeStored",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(12));
         const Files remote = Numbered(12, "v2", 10);
         f.Serve(4, remote);
         f.Resumable(remote,
                     {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11"});
         f.StartServer("1.0.4", json::object(), 1);
         // Each file has 10 bytes and fits, but a list of twelve entries passes 300 bytes once
         // they average more than 25, so the failure falls on the list.
         f.diskLimit = 300;
         return std::string("<Update> cannot store the file list: ");
     }},
    {"NoWorker",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(2));
         f.Serve(4, Numbered(2, "v2"));
         f.StartServer("1.0.4", json::object(), 1);
         // Destroyed at once and not at the end of the frame, so the worker is already gone when
         // the agreement starts the download.
         f.atAgreement = [] { engine::Object::DestroyImmediate(ThreadManager::instance.get()); };
         return std::string("<Download> there is no ThreadManager to download f0");
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client::testing
