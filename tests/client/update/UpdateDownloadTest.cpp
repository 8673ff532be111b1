#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "tests/client/update/UpdateFixture.h"

namespace client::testing {
namespace {

class UpdateDownloadTest : public UpdateFixture {};

TEST_F(UpdateDownloadTest, WithOneFileTheHalfwayMarkFollowsIt) {
    Files remote = Numbered(3);
    Package(3, "1.0", remote);
    remote[2].second = "changed";
    Serve(4, remote);
    StartServer("1.0.4");
    AnswerCdn(Cdn(0));
    Begin();
    ASSERT_TRUE(RunAgreeing());
    const auto lines = UpdateLines();
    const auto done = std::find(lines.begin(), lines.end(), "<Download> 下载成功：f2");
    ASSERT_NE(done, lines.end());
    EXPECT_EQ(*(done + 1), "三方打点, key = custom_update50, value = {}");
    EXPECT_EQ(AnalyticsKeys(), (std::vector<std::string>{"custom_update50", "custom_update100"}));
}

TEST_F(UpdateDownloadTest, AResumeSkipsTheVerifiedFilesAndStillCopiesThem) {
    Package(3, "1.0", Numbered(5));
    const Files remote = Numbered(5, "v2");
    const std::string list = Serve(4, remote);
    // f0..f2 verified before the kill; f3 recorded but its file gone; a
    // partial transfer and a file of an older list lie beside them.
    Resumable({remote[0], remote[1], remote[2]}, {"f0", "f1", "f2", "f3"});
    dir.Write("data/TmpResources/Download/f4.download", "part");
    dir.Write("data/TmpResources/Download/gone", "older list");
    json faults = json::object();
    for (const char* name : {"f0", "f1", "f2"}) faults[FilePath(4, name)] = {{"404", true}};
    StartServer("1.0.4", faults, 1);
    Begin();
    ASSERT_TRUE(RunAgreeing());

    EXPECT_EQ(manager->_downloadTotalSize, 80);
    EXPECT_TRUE(Logged("<Download> 下载文件总大小：80"));
    for (const char* name : {"f0", "f1", "f2"}) {
        EXPECT_FALSE(console.Contains("[" + std::string(name) + "]")) << name;
    }
    EXPECT_TRUE(Logged("<Download> [f3] MD5不一致，Download！"));
    EXPECT_TRUE(Logged("<Download> [f4] MD5不一致，Download！"));
    ExpectContent(remote, list);
    EXPECT_EQ(FileNames(AppConst::resourcesPath),
              (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4", "filelist"}));
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath));
}

TEST_F(UpdateDownloadTest, ACorruptedDownloadIsFetchedAgainAndNeverRecordedAsDone) {
    Package(3, "1.0", Numbered(4));
    const Files remote = Numbered(4, "v2");
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", {{FilePath(4, "f1"), {{"corrupt", 1}}}}, 1);
    const auto served = RecordsOf(remote);
    Begin();
    std::set<std::string> recorded;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        ResumeRecord done;
        if (done.Load(AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME)) {
            for (const auto& [entry, md5] : done.entries()) {
                const std::string name = entry;
                const auto record = std::find_if(served.begin(), served.end(),
                                                 [&](const Record& r) { return r.name == name; });
                EXPECT_TRUE(record != served.end() && record->md5 == md5) << name;
                EXPECT_EQ(engine::Md5::OfFile(Downloads() + name), md5) << name;
                recorded.insert(name);
            }
        }
        return manager->isFinish();
    }));
    // The record follows within its write gap, and may be gone with the
    // temporaries before a frame sees its last names.
    EXPECT_TRUE(recorded.contains("f0"));
    const auto lines = UpdateLines();
    const auto bad = std::find(lines.begin(), lines.end(), "<Download> 下载文件损坏：f1");
    ASSERT_NE(bad, lines.end());
    EXPECT_EQ(*(bad + 1), "<Download> 下载成功：f1");
    ExpectContent(remote, list);
}

// A newer list changes recorded files: their records go before any of them
// starts to change, so a kill meanwhile cannot leave one vouched for (a later
// start on the older list would take those bytes as verified).
TEST_F(UpdateDownloadTest, RecordedFilesAreForgottenBeforeANewerListReplacesThem) {
    Package(3, "1.0", Numbered(3));
    const Files older = Numbered(3, "v4");
    Resumable({older[0], older[1]}, {"f0", "f1"});
    const Files remote = Numbered(3, "v5");
    const std::string list = Serve(5, remote);
    StartServer("1.0.5", {{FilePath(5, "f0"), {{"stallMs", 30000}}}}, 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        const auto requests = server->requests();
        return !requests.empty() && requests.back()["path"] == FilePath(5, "f0");
    }));
    ResumeRecord done;
    done.Load(AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME);
    EXPECT_FALSE(done.entries().contains("f0"));
    EXPECT_FALSE(done.entries().contains("f1"));
    for (const auto& [name, md5] : done.entries())
        EXPECT_EQ(engine::Md5::OfFile(Downloads() + name), md5) << name;

    SetFault(FilePath(5, "f0"), json::object());
    ASSERT_TRUE(RunAgreeing());
    ExpectContent(remote, list);
}

TEST_F(UpdateDownloadTest, AMalformedLocalListCountsAsEmpty) {
    const Files files = Numbered(3);
    Package(3, "1.0", files);
    WritePackageFile("assetbundle/filelist",
                     Text(FileList::WriteBundle({{"../x", std::string(32, 'a'), 3}})));
    const std::string list = Serve(4, files);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunAgreeing());
    EXPECT_TRUE(
        HasError("<Update> local file list " + AppConst::packageABPath + "filelist not used"));
    for (const char* name : {"f0", "f1", "f2"}) {
        EXPECT_TRUE(Logged("<Download> [" + std::string(name) + "] 不存在，Download！")) << name;
    }
    ExpectContent(files, list);
    EXPECT_EQ(LocalValue("Resource_Version"), "4");
}

TEST_F(UpdateDownloadTest, AStalledDownloadIsCancelledAndStartedAgain) {
    Package(3, "1.0", Numbered(2));
    const Files remote = Numbered(2, "v2");
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"stallMs", 5000}}}}, 1);
    Begin();
    manager->downloadStallSeconds = 0.3;
    const std::string stalled = "<Download> no word of f0 for 0.3 s, downloading it again";
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        return Logged(stalled, engine::LogLevel::Error);
    }));
    SetFault(FilePath(4, "f0"), json::object());
    ASSERT_TRUE(RunToFinish());
    const auto lines = UpdateLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<Download> 下载成功：f0"), 1);
    EXPECT_TRUE(Logged("<Download> 下载失败：f0"));
    ExpectContent(remote, list);
}

TEST_F(UpdateDownloadTest, JobsALostWorkerHeldAreGivenUpAndQueuedAgain) {
    Package(3, "1.0", Numbered(2));
    const Files remote = Numbered(2, "v2");
    const std::string list = Serve(4, remote);
    // f0 is answered late, if at all to the worker that asked.
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"stallMs", 1000}}}}, 1);
    Begin();
    manager->downloadStallSeconds = 0.3;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        return console.Contains("<Download> 开始下载！");
    }));
    // Both are queued; the new worker knows neither.
    engine::Object::DestroyImmediate(ThreadManager::instance.get());
    engine::SceneObject::Create("Workers")->AddComponent<ThreadManager>();
    SetFault(FilePath(4, "f0"), json::object());
    ASSERT_TRUE(RunToFinish());

    // One silence gives up both: f0 (whether its late answer landed or not)
    // and f1, which never started, come again without waiting once more.
    EXPECT_EQ(UpdateErrors(),
              std::vector<std::string>{"<Download> no word of f0 for 0.3 s, downloading it again"});
    EXPECT_TRUE(Logged("<Download> 下载失败：f1"));
    ExpectContent(remote, list);
}

// The worker runs ahead of the checks: the bytes shown count the files
// downloaded and not yet checked, so they never go back.
TEST_F(UpdateDownloadTest, TheBytesShownNeverGoBack) {
    Package(3, "1.0", Numbered(30));
    const Files remote = Numbered(30, "v2", 100000);
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    std::vector<std::int64_t> shown;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        shown.push_back(manager->downloadCurrSize());
        return manager->isFinish();
    }));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 30 * 100000);
    ExpectContent(remote, list);
}

// A stopped update leaves nothing downloading: neither the transfer running
// nor the files queued behind it go on.
TEST_F(UpdateDownloadTest, AnUpdateStoppedDuringADownloadDownloadsNothingMore) {
    Package(3, "1.0", Numbered(4));
    Serve(4, Numbered(4, "v2"));
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"stallMs", 20000}}}}, 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        const auto requests = server->requests();
        return !requests.empty() && requests.back()["path"] == FilePath(4, "f0");
    }));
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunToHint());
    SetFault(FilePath(4, "f0"), json::object());  // the stall ends
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) player.Frame();
    for (const auto& request : server->requests()) {
        for (const char* name : {"f1", "f2", "f3"}) EXPECT_NE(request["path"], FilePath(4, name));
    }
    for (const char* name : {"f1", "f2", "f3"}) EXPECT_FALSE(fs::exists(Downloads() + name));
}

TEST_F(UpdateDownloadTest, ADownloadThatKeepsFailingOnAWritableDiskIsRetried) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"fail", 4}}}}, 1);
    Begin();
    ASSERT_TRUE(RunAgreeing());
    const auto lines = UpdateLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<Download> 下载失败：f0"), 4);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

// A server that always sends other bytes than the list's: a bounded number
// of tries, then the update stops as on a failed download.
TEST_F(UpdateDownloadTest, AFileThatAlwaysArrivesWrongStopsTheUpdate) {
    Package(3, "1.0", Numbered(3));
    Serve(4, Numbered(3, "v2"));
    StartServer("1.0.4", {{FilePath(4, "f1"), {{"corrupt", 1000}}}});
    AnswerCdn(Cdn(0));
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        return screen->status() == AssetsUpdate::STATUS_HINT;
    }));
    const auto lines = UpdateLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<Download> 下载文件损坏：f1"),
              UpdateManager::kWrongBeforeStop);
    EXPECT_EQ(UpdateErrors(),
              std::vector<std::string>{"<Download> f1 arrived with a wrong MD5 5 times in a row"});
    const std::string base = Cdn(0) + "/demo/4/assetbundle/";
    EXPECT_EQ(Reports().back(),
              (std::vector<std::string>{
                  "4003", "resource-update-fail",
                  UpdateFailPointInfo{base + "f1", "127.0.0.1", "无法获取远端文件列表"}.ToJson()}));
    player.RunFrames(100);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
    EXPECT_EQ(FileNames(AppConst::resourcesPath), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Downloads() + "f1"));
}

// Bytes this process has written so far (reads and writes through the
// kernel, whatever the file).
std::int64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") return value;
    }
    return 0;
}

// Names of the files made in dir and removed again (never renamed away) while
// it watches: scratch files of the update itself.
class ScratchFiles {
  public:
    explicit ScratchFiles(const std::string& dir) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM);
    }
    ~ScratchFiles() { ::close(fd_); }
    std::set<std::string> Seen() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len ? e->name : "";
                if (e->mask & IN_CREATE) made_.insert(name);
                if (e->mask & IN_MOVED_FROM) made_.erase(name);
                if ((e->mask & IN_DELETE) && made_.count(name)) scratch_.insert(name);
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return scratch_;
    }

  private:
    int fd_ = -1;
    std::set<std::string> made_, scratch_;
};

// The disk is asked for room, never filled with a probe: failures of a file
// listed at 64 MB write far less than one download of it would.
TEST_F(UpdateDownloadTest, CheckingTheDiskForAFailingFileWritesNothingOfItsSize) {
    if (!fs::exists("/proc/self/io")) GTEST_SKIP() << "no /proc/self/io";
    Package(3, "1.0", Numbered(1));
    const Files remote = Numbered(1, "v2");
    Serve(4, remote);
    constexpr std::int32_t kListed = 64 << 20;
    Write("net/4/assetbundle/filelist",
          Text(FileList::WriteBundle({{"f0", engine::Md5::OfBytes(remote[0].second), kListed}})));
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"404", true}}}}, 1);
    Begin();
    const std::int64_t before = BytesWritten();
    std::optional<ScratchFiles> scratch;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        if (!scratch && fs::exists(AppConst::tmpResourcesPath))
            scratch.emplace(AppConst::tmpResourcesPath);
        const auto lines = UpdateLines();
        return std::count(lines.begin(), lines.end(), "<Download> 下载失败：f0") >=
               3 * UpdateManager::kMissingBeforeWriteCheck;
    }));
    EXPECT_LT(BytesWritten() - before, kListed / 4);
    ASSERT_TRUE(scratch);
    EXPECT_EQ(scratch->Seen(), std::set<std::string>{});  // not even an empty probe
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

// A listed name is any text without "|": none may meet the client's own
// temporaries, and each reaches the server as its own bytes.
struct NamesCase {
    const char* name;
    std::vector<std::string> names;
};

void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << c.name;
}

class NamesTest : public UpdateFixture, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(NamesTest, EveryListedFileArrivesWhateverItsName) {
    const NamesCase& c = GetParam();
    Files remote;
    for (const auto& name : c.names) remote.emplace_back(name, "bytes of " + name);
    Package(3, "1.0", Numbered(1));
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunAgreeing()) << ::testing::PrintToString(UpdateLines());
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
    ExpectContent(remote, list);
    std::vector<std::string> expected = c.names;
    expected.push_back("filelist");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(AppConst::resourcesPath), expected);
    EXPECT_EQ(LocalValue("Resource_Version"), "4");
}

const NamesCase kNamesCases[] = {
    {"ANameAndItsWritingTemporary", {"y2", "y2.writing"}},
    {"TheListsWritingTemporary", {"filelist.writing", "f0"}},
    {"ADownloadTemporaryBeforeItsFile", {"zz.download", "zz"}},
    {"BytesAUrlPathCannotHold", {"a b", "50%25", "%", "q?x#y", "\xE9t\xC3\xA9"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, NamesTest, ::testing::ValuesIn(kNamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client::testing
