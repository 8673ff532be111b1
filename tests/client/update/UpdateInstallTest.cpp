#include <gtest/gtest.h>

#include "tests/client/update/UpdateFixture.h"
#include "tests/support/NameLookups.h"
#include "tests/support/SyncCalls.h"

namespace client::testing {
namespace {

class UpdateInstallTest : public UpdateFixture {};

TEST_F(UpdateInstallTest, AnIdenticalListWithAHigherVersionDownloadsNothingAndStillStoresIt) {
    const Files files = Numbered(4);
    Package(3, "1.0", files);
    const std::string list = Serve(4, files);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return screen->status() == AssetsUpdate::STATUS_CONFIRM; }));
    EXPECT_TRUE(Logged("<Download> 下载文件总大小：0"));
    screen->SelectUpdate();
    ASSERT_TRUE(RunToFinish());
    EXPECT_FALSE(console.Contains("Download！"));
    EXPECT_FALSE(console.Contains("下载成功"));
    EXPECT_EQ(FileNames(AppConst::resourcesPath), (std::vector<std::string>{"filelist"}));
    EXPECT_EQ(ReadFile(AppConst::resourcesPath + "filelist"), ReadFile(list));
    EXPECT_EQ(LocalValue("Resource_Version"), "4");
    EXPECT_TRUE(Logged("<Update> 更新资源至：4"));
}

TEST_F(UpdateInstallTest, TwelveFilesAreCopiedWithTheirProgressShownEveryFifth) {
    Package(3, "1.0", Numbered(12));
    const Files remote = Numbered(12, "v2");
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    // The frame at whose end each of the two copy progress lines had come:
    // lines after the twelfth verified download (the download's own lines
    // reach the same percentages).
    const auto shownBy = [&](const std::string& percent) {
        const auto texts = Logged();
        auto copying = texts.begin();
        for (int verified = 0; verified < 12; ++copying) {
            if (copying == texts.end()) return false;
            if (copying->starts_with("<Download> 下载成功：")) ++verified;
        }
        return std::any_of(copying, texts.end(), [&](const std::string& text) {
            return text.starts_with("<AssetsUpdate> " + percent);
        });
    };
    int frame = 0;
    std::map<std::string, int> frameOf;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        ++frame;
        for (const char* percent : {"41.67%", "83.33%"})
            if (!frameOf.contains(percent) && shownBy(percent)) frameOf[percent] = frame;
        return manager->isFinish();
    }));
    // Each is drawn: a frame passes after each.
    ASSERT_EQ(frameOf.size(), 2u);
    EXPECT_LT(frameOf["41.67%"], frameOf["83.33%"]);
    // The screen tells its copy progress on the console: 5 and 10 of 12.
    const auto lines = console.lines();
    auto copying = std::find_if(lines.rbegin(), lines.rend(), [](const engine::ConsoleLine& l) {
                       return l.text.starts_with("<Download> 下载成功：");
                   }).base();
    std::vector<std::string> shown;
    for (; copying != lines.end(); ++copying) {
        if (copying->text.starts_with("<AssetsUpdate> "))
            shown.push_back(copying->text.substr(15, 6));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"41.67%", "83.33%"}));
    ExpectContent(remote, list);
    std::vector<std::string> names{"filelist"};
    for (const auto& [name, bytes] : remote) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FileNames(AppConst::resourcesPath), names);  // no temporary left
}

// Addresses are looked up for failure reports only; and the copy's last
// file is synced with its directory, which on journalling file systems
// commits the renames before it, ahead of the version that names them.
TEST_F(UpdateInstallTest, ASuccessfulUpdateLooksUpNoHostAndSyncsItsLastCopy) {
    Package(3, "1.0", Numbered(3));
    const Files remote = Numbered(3, "v2");
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", json::object(), 1);
    AppConst::mainURL = "http://localhost:" + std::to_string(server->httpPort()) + "/main";
    test_support::NameLookups lookups;
    std::vector<test_support::SyncCall> syncs;
    {
        test_support::SyncCalls watch;
        Begin();
        ASSERT_TRUE(RunAgreeing());
        syncs = watch.calls();
    }
    ExpectContent(remote, list);
    EXPECT_EQ(lookups.names(), std::vector<std::string>{});

    const fs::path resources = fs::canonical(AppConst::resourcesPath);
    const fs::path temporaries =
        fs::weakly_canonical(engine::AtomicFile::TemporaryName(AppConst::resourcesPath + "x"))
            .parent_path();
    std::vector<std::string> copiesSynced;
    for (std::size_t i = 0; i < syncs.size(); ++i) {
        const fs::path path = syncs[i].path;
        if (syncs[i].directory || path.parent_path() != temporaries) continue;
        const std::string name = path.filename().string();
        if (std::none_of(remote.begin(), remote.end(),
                         [&](const auto& f) { return f.first == name; }))
            continue;
        copiesSynced.push_back(name);
        // The same thread's next sync is the directory's, after the rename.
        auto next = std::find_if(syncs.begin() + std::ptrdiff_t(i) + 1, syncs.end(),
                                 [&](const auto& c) { return c.thread == syncs[i].thread; });
        ASSERT_NE(next, syncs.end());
        EXPECT_TRUE(next->directory);
        EXPECT_EQ(fs::path(next->path), resources);
    }
    EXPECT_EQ(copiesSynced.size(), 1u) << ::testing::PrintToString(copiesSynced);
}

// The first copy that fails is the last: nothing after it lands in the
// downloaded-content directory.
TEST_F(UpdateInstallTest, CopyingStopsAtTheFirstFailure) {
    Package(3, "1.0", Numbered(6));
    const Files remote = Numbered(6, "v2");
    Serve(4, remote);
    Resumable(remote, {"f0", "f1", "f2", "f3", "f4", "f5"});
    StartServer("1.0.4", json::object(), 1);
    // Copied in the download directory's listing order; the second cannot be.
    std::vector<std::string> order;
    for (const auto& entry : fs::directory_iterator(Downloads()))
        order.push_back(entry.path().filename().string());
    ASSERT_EQ(order.size(), 6u);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        if (screen->status() == AssetsUpdate::STATUS_CONFIRM && !screen->confirm) {
            fs::create_directories(
                engine::AtomicFile::TemporaryName(AppConst::resourcesPath + order[1]) + "/taken");
        }
        AgreeOnce();
        return HasError("<Update> cannot copy " + order[1] + ": ");
    }));
    player.RunFrames(30);
    EXPECT_TRUE(fs::exists(AppConst::resourcesPath + order[0]));
    for (std::size_t i = 2; i < order.size(); ++i)
        EXPECT_FALSE(fs::exists(AppConst::resourcesPath + order[i])) << order[i];
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
}

// A verified file gone before the copy stops the update: the new version
// would otherwise go without it.
TEST_F(UpdateInstallTest, AVerifiedFileGoneBeforeTheCopyStopsTheUpdate) {
    Package(3, "1.0", Numbered(3));
    const Files remote = Numbered(3, "v2");
    Serve(4, remote);
    Resumable(remote, {"f0", "f1", "f2"});
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        if (screen->status() == AssetsUpdate::STATUS_CONFIRM && !screen->confirm)
            fs::remove(Downloads() + "f1");
        AgreeOnce();
        return HasError("<Update> cannot copy f1: ") || manager->isFinish();
    }));
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
}

// The list and the version are written while the downloads and their
// record are still there: a kill in the clean-up never costs the update.
TEST_F(UpdateInstallTest, TheVersionIsWrittenBeforeTheTemporariesGo) {
    Package(3, "1.0", Numbered(30));
    const Files remote = Numbered(30, "v2", 20000);
    const std::string list = Serve(4, remote);
    StartServer("1.0.4", json::object(), 1);
    Begin();
    const std::string record = AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME;
    bool recorded = false;
    std::vector<std::string> lostUpdate;
    ASSERT_TRUE(RunUntil([&] {
        AgreeOnce();
        const bool hasRecord = fs::exists(record);
        recorded = recorded || hasRecord;
        if (recorded && !hasRecord && LocalValue("Resource_Version") != "4")
            lostUpdate.push_back("record gone with version " + LocalValue("Resource_Version"));
        return manager->isFinish();
    }));
    EXPECT_TRUE(recorded);
    EXPECT_EQ(lostUpdate, std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath));
    ExpectContent(remote, list);
}

// A run killed after the version was raised leaves its temporaries; the
// next start, with nothing to update, removes them.
TEST_F(UpdateInstallTest, ALeftoverTemporaryDirectoryGoesAtTheNextStart) {
    const Files files = Numbered(3);
    Package(3, "1.0", files);
    LocalVersion(4);
    Resumable(Numbered(3, "v4"), {"f0", "f1", "f2"});
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunToFinish());
    EXPECT_TRUE(Logged("<Update> 无需更新！"));
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath));
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace client::testing
