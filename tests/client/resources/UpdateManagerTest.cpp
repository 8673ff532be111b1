#include "client/resources/UpdateManager.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "client/resources/AssetsUpdate.h"
#include "client/resources/FileList.h"
#include "client/resources/ResumeRecord.h"
#include "client/resources/ThreadManager.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/startup/AppConst.h"
#include "client/startup/ConfigHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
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

// Builds the list entries from the bytes themselves, so name, MD5 and size agree with what is
// served unless a test changes one side on purpose.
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
        // Taking the larger size means the tag and number are never cut off. With tag "v2" and
        // size 40, f1 is "v2:1:" filled up with 'b'; the fill letter repeats after 26 files, but
        // the number keeps the contents distinct.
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
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write
        // fails with an error instead, which the code under test can handle. The signal stays
        // ignored after this object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. Raising a hard limit again needs privileges, so the
        // destructor could not undo that.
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
class UpdateManagerTest : public StartupFixture {
  protected:
    // This value shows up as zone=1 in the request addresses the test expects.
    UpdateManagerTest() { AppConst::zone = "1"; }
    // Unloads the scenes while the bridge and the server still exist, as members are destroyed
    // only after this body. The installed bridge and the reachability are process-wide and would
    // otherwise carry over into the next test.
    ~UpdateManagerTest() override {
        player.scenes().UnloadAll();
        engine::NativeBridge::Install(nullptr);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    std::string net() const { return dir.str() + "/net"; }
    std::string Downloads() const { return AppConst::tmpResourcesPath + "Download/"; }
    std::string LocalVersionFile() const { return AppConst::configPath + "version.txt"; }

    // Writes the version the client ships with: the files, version.txt with CR LF line ends, and a
    // file list computed from the same bytes.
    void Package(int resourceVersion, const std::string& force, const Files& files) {
        for (const auto& [name, bytes] : files) WritePackageFile("assetbundle/" + name, bytes);
        WritePackageFile("version.txt", "Resource_Version=" + std::to_string(resourceVersion) +
                                            "\r\nForce_Version=" + force + "\r\n");
        WritePackageFile("assetbundle/filelist", Text(FileList::WriteBundle(RecordsOf(files))));
    }
    // Writes the version file in the data directory. Without this call there is none, and the
    // update logs a local resource version of 0.
    void LocalVersion(int resourceVersion, const std::string& force = "1.0") const {
        dir.Write("data/Config/version.txt", "Resource_Version=" + std::to_string(resourceVersion) +
                                                 "\r\nForce_Version=" + force + "\r\n");
    }
    // The content network's layout for a version; returns the list's bytes.
    std::string Serve(int version, const Files& files) const {
        // This folder matches the request paths: the server maps /demo to net, so
        // /demo/4/assetbundle/f1 is read from net/4/assetbundle/f1.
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
        // Both networks use this directory as their root, so it is created even when a test has
        // served nothing.
        if (!fs::exists(net())) fs::create_directories(net());
        fs::create_directories(dir.path() / "files");
        // With type 1 the address carries the network itself. Otherwise it is only "demo", and the
        // client puts a CDN address in front and the version behind, as in
        // Cdn(0)/demo/4/assetbundle/.
        const std::string address = AppConst::sdkype == 1 ? "{cdn0}/demo" : "demo";
        // Both networks share one root and only the first gets the faults, so the second offers
        // the same content undisturbed.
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
        // Replaces the bridge member as well as the installed one, because Reports and
        // AnalyticsKeys read the calls from the member. It has to happen before Begin, so that the
        // update finds the answer waiting. cdnList holds the addresses separated by commas, and
        // 1001 comes back as platform=1001 in the requests.
        bridge = std::make_shared<engine::DesktopNativeBridge>(
            json{{"receiver", "ZuSDKHelper"},
                 {"returns", {{"getServiceId", "1001"}}},
                 {"answers",
                  {{"ZuBaseSDKgetUpdateCDNPath",
                    json::array({{{"method", "CDNCallback"}, {"value", cdnList}}})}}}});
        engine::NativeBridge::Install(bridge);
    }

    // Creates the scene parts and starts the update. The frame in the middle matters: it lets the
    // worker start before BeginUpdate can give it anything to do.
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
        // The deadline uses the real clock because the downloads depend on the server and not on
        // simulated frames. The short sleep leaves the processor to them between frames. On a
        // timeout the result is false, so callers should assert it.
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
    // Agrees as soon as the size box shows.
    bool RunAgreeing() {
        return RunUntil([&] {
            // The status is looked at after each frame and the box is confirmed while it shows. An
            // update that never asks passes through here as well.
            if (screen->status() == AssetsUpdate::STATUS_CONFIRM) screen->SelectUpdate();
            return manager->isFinish();
        });
    }

    std::vector<std::string> Logged(engine::LogLevel level = engine::LogLevel::Info) const {
        return console.texts(level);
    }
    // Matches a whole line exactly; part of a line is not enough.
    bool Logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const {
        const auto texts = console.texts(level);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The update's own lines ("<Update>", "<Download>") in order.
    std::vector<std::string> UpdateLines() const {
        std::vector<std::string> lines;
        for (const auto& line : console.lines()) {
            // "三方打点" needs its own check, since it does not begin with "打点".
            if (line.text.starts_with("<Update>") || line.text.starts_with("<Download>") ||
                line.text.starts_with("三方打点") || line.text.starts_with("打点")) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    // The reports the SDK received: id, key and data.
    std::vector<std::vector<std::string>> Reports() const {
        std::vector<std::vector<std::string>> reports;
        for (const auto& call : bridge->calls("ZuBaseSDKSendGameInfoLog")) {
            std::vector<std::string> args;
            // Arguments are expected to be strings; std::get throws on another type and so fails
            // the test.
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
        // Opens the file anew each time, so the value is what is on disk now. "(none)" tells a
        // missing key from an empty value.
        ConfigHandler local;
        local.Open(LocalVersionFile());
        return local.ReadValue(key, "(none)");
    }
    static std::vector<std::string> FileNames(const std::string& path) {
        std::vector<std::string> names;
        // With an error code the iterator does not throw for a missing directory, and the result
        // is simply empty. The sort is needed because directory order is unspecified.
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
            // A file that did not need downloading is looked up in the package instead. In the
            // test below that is f0, which was the same in both versions.
            const std::string downloaded = AppConst::resourcesPath + name;
            EXPECT_EQ(ReadFile(fs::exists(downloaded) ? downloaded
                                                      : package + "/assets/assetbundle/" + name),
                      bytes)
                << name;
        }
        // The second argument is what Serve got back from dir.Write, and it is read here as a
        // path.
        EXPECT_EQ(ReadFile(AppConst::resourcesPath + "filelist"), ReadFile(listBytes));
    }

    std::unique_ptr<test_support::DevServer> server;
    std::shared_ptr<engine::DesktopNativeBridge> bridge =
        std::make_shared<engine::DesktopNativeBridge>();
    UpdateManager* manager = nullptr;
    AssetsUpdate* screen = nullptr;
};

// Covers each reason for a download in one run: other content, other size and a missing file, next
// to one file that is left alone. The package has version 3 and the service offers 4.
TEST_F(UpdateManagerTest, AnUpdateDownloadsTheChangedFilesAndRaisesTheVersion) {
    // Local: f0 as served, f1 same size other bytes, f2 other size; f3 and f4 new.
    const Files remote = Numbered(5, "v2");
    Files local = {remote[0], {"f1", remote[1].second}, {"f2", "short"}};
    // Changes one byte and keeps the length at 40, so only the MD5 can reveal the difference.
    local[1].second[0] = 'X';
    Package(3, "1.0", local);
    const std::string list = Serve(4, remote);
    // The last part of the id is the resource version, 4. The part before it is the required
    // program version, which the local 1.0 satisfies.
    StartServer("1.0.4");
    AnswerCdn(Cdn(0) + "," + Cdn(1));
    Begin();
    ASSERT_TRUE(RunAgreeing());

    ExpectContent(remote, list);
    EXPECT_EQ(LocalValue("Resource_Version"), "4");
    EXPECT_EQ(LocalValue("Force_Version"), "1.0");
    // The temporary directory has to be gone after a successful update.
    EXPECT_FALSE(fs::exists(AppConst::tmpResourcesPath));
    EXPECT_EQ(AppConst::versionURL, server->httpUrl("/getVersion"));
    EXPECT_EQ(AppConst::gateURL, server->httpUrl("/login2"));
    // Four files of 40 bytes are fetched, f1 to f4, which makes 160; f0 is not counted.
    EXPECT_EQ(manager->_downloadTotalSize, 4 * 40);
    EXPECT_EQ(manager->downloadedSize(), 4 * 40);
    // The text after << is evaluated only when the check fails, and then there is a first entry to
    // show.
    EXPECT_TRUE(Logged(engine::LogLevel::Error).empty()) << Logged(engine::LogLevel::Error)[0];

    const std::string base = server->httpUrl("");
    const std::string d = Cdn(0) + "/demo/4/assetbundle/";
    // The order matters as much as the text: versions, addresses, comparison of files, downloads,
    // then the new version. The halfway report is expected after f3, with 120 of 160 bytes done,
    // not right after f2 at exactly 80.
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
    // The SDK must receive the same two reports that were logged, with ids 4001 for the start and
    // 4002 for success.
    EXPECT_EQ(Reports(),
              (std::vector<std::vector<std::string>>{
                  {"4001", "resource-update-start",
                   "{\"dataPath\":\"" + d + "\",\"detail\":\"resource-update-start\"}"},
                  {"4002", "resource-update-success",
                   "{\"dataPath\":\"" + d + "\",\"detail\":\"resource-update-success\"}"}}));
    EXPECT_EQ(AnalyticsKeys(), (std::vector<std::string>{"custom_update50", "custom_update100"}));
}

}  // namespace
}  // namespace client::testing
