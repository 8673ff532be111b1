#include "client/update/UpdateManager.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/FileList.h"
#include "client/update/ResumeRecord.h"
#include "client/update/ThreadManager.h"
#include "client/update/UpdateReports.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/platform/Md5.h"
#include "tests/client/startup/StartupFixture.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Record = FileList::Record;
using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<Record> RecordsOf(const Files& files) {
    std::vector<Record> records;
    for (const auto& [name, bytes] : files) {
        records.push_back({name, engine::Md5::OfBytes(bytes), std::int32_t(bytes.size())});
    }
    return records;
}

// n small files "f0" .. with distinct contents of the given size.
Files Numbered(int n, const std::string& tag = "v1", std::size_t size = 40) {
    Files files;
    for (int i = 0; i < n; ++i) {
        std::string bytes = tag + ":" + std::to_string(i) + ":";
        bytes.resize(std::max(size, bytes.size()), char('a' + i % 26));
        files.emplace_back("f" + std::to_string(i), bytes);
    }
    return files;
}

// A file size limit for this process while it lives: writes of regular files
// beyond it fail as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

  private:
    rlimit old_{};
};

// A package, a data directory, the version service and two content networks
// on loopback (tools/dev-server), and the start scene's parts the update
// works with: the SDK bridge, the worker and the update screen.
class UpdateFixture : public StartupFixture {
  public:
    UpdateFixture() { AppConst::zone = "1"; }
    ~UpdateFixture() override {
        player.scenes().UnloadAll();
        engine::NativeBridge::Install(nullptr);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    std::string net() const { return dir.str() + "/net"; }
    void Write(const std::string& relative, const std::string& bytes) const {
        dir.Write(relative, bytes);
    }
    std::string Downloads() const { return AppConst::tmpResourcesPath + "Download/"; }
    std::string LocalVersionFile() const { return AppConst::configPath + "version.txt"; }

    void Package(int resourceVersion, const std::string& force, const Files& files) {
        for (const auto& [name, bytes] : files) WritePackageFile("assetbundle/" + name, bytes);
        WritePackageFile("version.txt", "Resource_Version=" + std::to_string(resourceVersion) +
                                            "\r\nForce_Version=" + force + "\r\n");
        WritePackageFile("assetbundle/filelist", Text(FileList::WriteBundle(RecordsOf(files))));
    }
    void LocalVersion(int resourceVersion, const std::string& force = "1.0") const {
        dir.Write("data/Config/version.txt", "Resource_Version=" + std::to_string(resourceVersion) +
                                                 "\r\nForce_Version=" + force + "\r\n");
    }
    // The content network's layout for a version; returns the list's bytes.
    std::string Serve(int version, const Files& files) const {
        const std::string base = "net/" + std::to_string(version) + "/";
        for (const auto& [name, bytes] : files) dir.Write(base + "assetbundle/" + name, bytes);
        dir.Write(base + "version.txt", "Resource_Version=" + std::to_string(version));
        return dir.Write(base + "assetbundle/filelist",
                         Text(FileList::WriteBundle(RecordsOf(files))));
    }
    static std::string ListPath(int version) {
        return "/demo/" + std::to_string(version) + "/assetbundle/filelist";
    }
    static std::string FilePath(int version, const std::string& name) {
        return "/demo/" + std::to_string(version) + "/assetbundle/" + name;
    }

    // The version service answers id; the first network has the faults. With
    // SDK type 1 the version's address is the first network's content base,
    // otherwise a path below the CDN addresses the SDK answers (AnswerCdn).
    void StartServer(const std::string& id, json faults = json::object(), int sdkType = 2) {
        AppConst::sdkype = sdkType;
        if (!fs::exists(net())) fs::create_directories(net());
        fs::create_directories(dir.path() / "files");
        const std::string address = AppConst::sdkype == 1 ? "{cdn0}/demo" : "demo";
        server = std::make_unique<test_support::DevServer>(
            json{{"update",
                  {{"id", id},
                   {"address", address},
                   {"cdn", json::array({{{"root", net()}, {"prefix", "/demo"}, {"faults", faults}},
                                        {{"root", net()}, {"prefix", "/demo"}}})}}}},
            dir.str() + "/files");
        AppConst::mainURL = server->httpUrl("/main");
    }
    std::string Cdn(std::size_t i) const { return server->cdnUrl(i); }

    // The SDK answers the CDN request with the list.
    void AnswerCdn(const std::string& cdnList) {
        bridge = std::make_shared<engine::DesktopNativeBridge>(
            json{{"receiver", "ZuSDKHelper"},
                 {"returns", {{"getServiceId", "1001"}}},
                 {"answers",
                  {{"ZuBaseSDKgetUpdateCDNPath",
                    json::array({{{"method", "CDNCallback"}, {"value", cdnList}}})}}}});
        engine::NativeBridge::Install(bridge);
    }

    void Begin() {
        engine::SceneObject::Create("ZuSDKHelper")->AddComponent<ZuSDKHelper>();
        engine::SceneObject* game = engine::SceneObject::Create("Game");
        manager = game->AddComponent<UpdateManager>();
        game->AddComponent<ThreadManager>();
        screen = engine::SceneObject::Create("AssetsUpdate")->AddComponent<AssetsUpdate>();
        player.Frame();  // the worker starts
        manager->BeginUpdate(screen);
    }

    // Frames until done holds (checked after each frame) or 20 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            player.Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool RunToFinish() {
        return RunUntil([&] { return manager->isFinish(); });
    }
    bool RunToHint() {
        return RunUntil([&] { return screen->status() == AssetsUpdate::STATUS_HINT; });
    }
    // The player's agreement, once the size box shows.
    void AgreeOnce() {
        if (screen->status() == AssetsUpdate::STATUS_CONFIRM && !screen->confirm) {
            screen->SelectUpdate();
        }
    }
    // Agrees as soon as the size box shows.
    bool RunAgreeing() {
        return RunUntil([&] {
            AgreeOnce();
            return manager->isFinish();
        });
    }

    std::vector<std::string> Logged(engine::LogLevel level = engine::LogLevel::Info) const {
        return console.texts(level);
    }
    bool Logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const {
        const auto texts = console.texts(level);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The update's own lines ("<Update>", "<Download>") in order.
    std::vector<std::string> UpdateLines() const {
        std::vector<std::string> lines;
        for (const auto& line : console.lines()) {
            if (line.text.starts_with("<Update>") || line.text.starts_with("<Download>") ||
                line.text.starts_with("三方打点") || line.text.starts_with("打点")) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    // The update's own errors (the screen's are its own business).
    std::vector<std::string> UpdateErrors() const {
        std::vector<std::string> errors;
        for (const auto& text : Logged(engine::LogLevel::Error)) {
            if (text.starts_with("<Update>") || text.starts_with("<Download>")) {
                errors.push_back(text);
            }
        }
        return errors;
    }
    // The reports the SDK received: id, key and data.
    std::vector<std::vector<std::string>> Reports() const {
        std::vector<std::vector<std::string>> reports;
        for (const auto& call : bridge->calls("ZuBaseSDKSendGameInfoLog")) {
            std::vector<std::string> args;
            for (const auto& arg : call.args) args.push_back(std::get<std::string>(arg));
            reports.push_back(args);
        }
        return reports;
    }
    std::vector<std::string> AnalyticsKeys() const {
        std::vector<std::string> keys;
        for (const auto& call : bridge->calls("ZuBaseSDKSendAnalyticsInfoLog")) {
            keys.push_back(std::get<std::string>(call.args.at(0)));
        }
        return keys;
    }
    std::string LocalValue(const std::string& key) const {
        ConfigHandler local;
        local.Open(LocalVersionFile());
        return local.ReadValue(key, "(none)");
    }
    static std::vector<std::string> FileNames(const std::string& path) {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(path, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every file of the list is in the downloaded-content directory with its
    // bytes, and the stored list is the served one.
    void ExpectContent(const Files& files, const std::string& listBytes) const {
        for (const auto& [name, bytes] : files) {
            const std::string downloaded = AppConst::resourcesPath + name;
            EXPECT_EQ(ReadFile(fs::exists(downloaded) ? downloaded
                                                      : package + "/assets/assetbundle/" + name),
                      bytes)
                << name;
        }
        EXPECT_EQ(ReadFile(AppConst::resourcesPath + "filelist"), ReadFile(listBytes));
    }

    // The resume record and the downloaded files it names, as a killed
    // update leaves them.
    void Resumable(const Files& files, const std::vector<std::string>& names) const {
        std::string text;
        for (const auto& [name, bytes] : files)
            dir.Write("data/TmpResources/Download/" + name, bytes);
        for (const auto& record : RecordsOf(files)) {
            if (std::find(names.begin(), names.end(), record.name) == names.end()) continue;
            text += (text.empty() ? "" : "\n") + record.name + "|" + record.md5;
        }
        for (const auto& name : names) {
            if (text.find(name + "|") == std::string::npos) {
                text += (text.empty() ? "" : "\n") + name + "|" + std::string(32, '0');
            }
        }
        dir.Write("data/TmpResources/DoneFile.txt", text);
    }
    bool HasError(const std::string& prefix) const {
        for (const auto& text : Logged(engine::LogLevel::Error)) {
            if (text.starts_with(prefix)) return true;
        }
        return false;
    }
    // Frames from now until the hint box shows; -1 when it does not come.
    int FramesToHint(int limit = 200) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (screen->status() == AssetsUpdate::STATUS_HINT) return frames;
            player.Frame();
        }
        return -1;
    }
    void SetFault(const std::string& path, const json& fault) const {
        httplib::Client cdn("127.0.0.1", server->cdnPorts().at(0));
        const auto answer = cdn.Post("/_faults", json{{path, fault}}.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }

    std::unique_ptr<test_support::DevServer> server;
    std::shared_ptr<engine::DesktopNativeBridge> bridge =
        std::make_shared<engine::DesktopNativeBridge>();
    UpdateManager* manager = nullptr;
    AssetsUpdate* screen = nullptr;
    // Set by a table row: the file size limit while the update runs, and
    // what happens when the player agrees, before the downloads.
    rlim_t diskLimit = 0;
    std::function<void()> atAgreement;
};

class UpdateManagerTest : public UpdateFixture {};

// A closed loopback port: requests to it fail at once.
const std::string kClosed = "http://127.0.0.1:1";
// Two seconds of frames at the test's 1/60 s, and the frame that checks.
constexpr int kWatchFrames = 121;

TEST_F(UpdateManagerTest, AnUpdateDownloadsTheChangedFilesAndRaisesTheVersion) {
    // Local: f0 as served, f1 same size other bytes, f2 other size; f3 and f4 new.
    const Files remote = Numbered(5, "v2");
    Files local = {remote[0], {"f1", remote[1].second}, {"f2", "short"}};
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
    EXPECT_EQ(AppConst::versionURL, server->httpUrl("/getVersion"));
    EXPECT_EQ(AppConst::gateURL, server->httpUrl("/login2"));
    EXPECT_EQ(manager->_downloadTotalSize, 4 * 40);
    EXPECT_EQ(manager->downloadedSize(), 4 * 40);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});

    const std::string base = server->httpUrl("");
    const std::string d = Cdn(0) + "/demo/4/assetbundle/";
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
    EXPECT_EQ(AnalyticsKeys(), (std::vector<std::string>{"custom_update50", "custom_update100"}));
}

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

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartTest : public UpdateFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, VersionsDecideWithoutAskingThePlayer) {
    const StartCase& c = GetParam();
    Package(c.packageVersion, c.packageForce, Numbered(2));
    if (c.localVersion >= 0) LocalVersion(c.localVersion, c.localForce);
    dir.Write("data/Resources/old", "downloaded before");
    StartServer(c.id, json::object(), 1);
    Begin();
    ASSERT_TRUE(RunToFinish());

    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_NONE);
    EXPECT_TRUE(Logged(c.last, c.level));
    EXPECT_TRUE(Logged("<Update> 包内资源版本：" + std::to_string(c.packageVersion)));
    EXPECT_TRUE(Logged("<Update> 本地资源版本：" + std::to_string(std::max(c.localVersion, 0))));
    EXPECT_TRUE(Logged("<Update> 主URL：" + server->httpUrl("/main") +
                       "?platform=9999&zone=1&version=" + c.askedForce));
    EXPECT_TRUE(fs::is_directory(AppConst::resourcesPath));
    EXPECT_EQ(fs::exists(AppConst::resourcesPath + "old"), !c.emptied);
    EXPECT_EQ(LocalValue("Force_Version"), c.askedForce);
    EXPECT_EQ(LocalValue("Resource_Version"), c.localResource);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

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
INSTANTIATE_TEST_SUITE_P(Cases, StartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateManagerTest, FirstStartWritesThePackageKeysLocally) {
    WritePackageFile("version.txt", "Force_Version=1.0\r\n# shipped\r\nResource_Version=3\r\nX=y");
    StartServer("1.0.3", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunToFinish());
    EXPECT_EQ(ReadFile(LocalVersionFile()), "Force_Version=1.0\r\nResource_Version=3\r\nX=y\r\n");
}

TEST_F(UpdateManagerTest, ANewerForceVersionShowsTheForceBoxAndNeverFinishes) {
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

// ----- downloads

TEST_F(UpdateManagerTest, WithOneFileTheHalfwayMarkFollowsIt) {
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

TEST_F(UpdateManagerTest, AnIdenticalListWithAHigherVersionDownloadsNothingAndStillStoresIt) {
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

TEST_F(UpdateManagerTest, AResumeSkipsTheVerifiedFilesAndStillCopiesThem) {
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

TEST_F(UpdateManagerTest, ACorruptedDownloadIsFetchedAgainAndNeverRecordedAsDone) {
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
    // The last record lives only within the frame that copies and clears.
    EXPECT_TRUE(recorded.contains("f1"));
    const auto lines = UpdateLines();
    const auto bad = std::find(lines.begin(), lines.end(), "<Download> 下载文件损坏：f1");
    ASSERT_NE(bad, lines.end());
    EXPECT_EQ(*(bad + 1), "<Download> 下载成功：f1");
    ExpectContent(remote, list);
}

// A newer list changes recorded files: their records go before any of them
// starts to change, so a kill meanwhile cannot leave one vouched for (a later
// start on the older list would take those bytes as verified).
TEST_F(UpdateManagerTest, RecordedFilesAreForgottenBeforeANewerListReplacesThem) {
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

TEST_F(UpdateManagerTest, TwelveFilesAreCopiedWithTheirProgressShownEveryFifth) {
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

TEST_F(UpdateManagerTest, AMalformedLocalListCountsAsEmpty) {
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

TEST_F(UpdateManagerTest, AStalledDownloadIsCancelledAndStartedAgain) {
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

TEST_F(UpdateManagerTest, JobsALostWorkerHeldAreGivenUpAndQueuedAgain) {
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

// ----- network loss

TEST_F(UpdateManagerTest, NoReachabilityAtTheStartShowsTheHintBoxAtOnce) {
    Package(3, "1.0", Numbered(2));
    StartServer("1.0.3", json::object(), 1);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Begin();
    EXPECT_EQ(screen->status(), AssetsUpdate::STATUS_HINT);
    EXPECT_TRUE(Logged("<Download> 网络中断！"));
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_FALSE(console.Contains("<Update> 获取到的URL"));
}

TEST_F(UpdateManagerTest, ReachabilityLostWhileWaitingShowsTheHintBoxWithinTwoSeconds) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4", json::object(), 1);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return screen->status() == AssetsUpdate::STATUS_CONFIRM; }));
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const int frames = FramesToHint();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, kWatchFrames);
    EXPECT_TRUE(Logged("<Download> 网络中断！"));
    screen->SelectUpdate();  // the hint box's button is no agreement
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    player.RunFrames(300);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_FALSE(console.Contains("<Download> 开始下载！"));
}

TEST_F(UpdateManagerTest, ReachabilityLostDuringADownloadStopsIt) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"stallMs", 2000}}}}, 1);
    Begin();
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

// The worker runs ahead of the checks: the bytes shown count the files
// downloaded and not yet checked, so they never go back.
TEST_F(UpdateManagerTest, TheBytesShownNeverGoBack) {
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
TEST_F(UpdateManagerTest, AnUpdateStoppedDuringADownloadDownloadsNothingMore) {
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

// The first copy that fails is the last: nothing after it lands in the
// downloaded-content directory.
TEST_F(UpdateManagerTest, CopyingStopsAtTheFirstFailure) {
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
TEST_F(UpdateManagerTest, AVerifiedFileGoneBeforeTheCopyStopsTheUpdate) {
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
    ASSERT_TRUE(RunUntil([&] { return HasError("<Update> 获取cdn地址失败！"); }));
    EXPECT_EQ(Reports().back(),
              (std::vector<std::string>{
                  "4003", "resource-update-fail",
                  UpdateFailPointInfo{"/demo/4/", "", "无法获取远端资源版本"}.ToJson()}));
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

TEST_F(UpdateManagerTest, ACdnAnswerAfterTheUpdateIsGoneIsDropped) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4");
    bridge = std::make_shared<engine::DesktopNativeBridge>(json{{"receiver", "ZuSDKHelper"}});
    engine::NativeBridge::Install(bridge);
    Begin();
    ASSERT_TRUE(RunUntil([&] { return !bridge->calls("ZuBaseSDKgetUpdateCDNPath").empty(); }));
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
    player.RunFrames(200);
    EXPECT_FALSE(manager->isFinish());
    EXPECT_EQ(LocalValue("Resource_Version"), "3");
    EXPECT_FALSE(fs::exists(AppConst::resourcesPath + "evil"));
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath + "evil"));
}

using Expected = FailureCase::Expected;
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
    {"FileListFails",
     [](UpdateFixture& f) {
         f.Serve(4, Numbered(2, "v2"));
         f.StartServer("1.0.4", {{UpdateFixture::ListPath(4), {{"404", true}}}});
         f.AnswerCdn(f.Cdn(0));
         const std::string base = f.Cdn(0) + "/demo/4/assetbundle/";
         return Expected{base, "127.0.0.1", "无法获取远端文件列表",
                         "<Update> 无法获取远端文件列表：" + base + "\n"};
     }},
    {"FileListNamesAFileOutsideItsDirectory",
     [](UpdateFixture& f) {
         f.Serve(4, Numbered(2, "v2"));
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

// ----- failures of the device: visible, never a silent loop

struct StopCase {
    const char* name;
    // Arranges the package (version 3), the content (version 4) and the
    // fault; returns the start of the error line.
    std::function<std::string(UpdateFixture&)> arrange;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class StopTest : public UpdateFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsOnErrorWithoutANewVersion) {
    const std::string error = GetParam().arrange(*this);
    std::optional<FileSizeLimit> limit;
    if (diskLimit > 0) limit.emplace(diskLimit);
    Begin();
    ASSERT_TRUE(RunUntil([&] {
        if (screen->status() == AssetsUpdate::STATUS_CONFIRM && !screen->confirm) {
            if (atAgreement) atAgreement();
            screen->SelectUpdate();
        }
        return HasError(error);
    })) << ::testing::PrintToString(Logged(engine::LogLevel::Error));
    const int frames = FramesToHint();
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
         f.diskLimit = 300;
         return std::string("<Update> cannot store the file list: ");
     }},
    {"NoWorker",
     [](UpdateFixture& f) {
         f.Package(3, "1.0", Numbered(2));
         f.Serve(4, Numbered(2, "v2"));
         f.StartServer("1.0.4", json::object(), 1);
         f.atAgreement = [] { engine::Object::DestroyImmediate(ThreadManager::instance.get()); };
         return std::string("<Download> there is no ThreadManager to download f0");
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateManagerTest, ADownloadThatKeepsFailingOnAWritableDiskIsRetried) {
    Package(3, "1.0", Numbered(2));
    Serve(4, Numbered(2, "v2"));
    StartServer("1.0.4", {{FilePath(4, "f0"), {{"fail", 4}}}}, 1);
    Begin();
    ASSERT_TRUE(RunAgreeing());
    const auto lines = UpdateLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<Download> 下载失败：f0"), 4);
    EXPECT_EQ(UpdateErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace client::testing
