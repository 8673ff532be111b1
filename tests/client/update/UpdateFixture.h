#pragma once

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

namespace fs = std::filesystem;
using nlohmann::json;
using Record = FileList::Record;
using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

inline std::vector<Record> RecordsOf(const Files& files) {
    std::vector<Record> records;
    for (const auto& [name, bytes] : files) {
        records.push_back({name, engine::Md5::OfBytes(bytes), std::int32_t(bytes.size())});
    }
    return records;
}

// n small files "f0" .. with distinct contents of the given size.
inline Files Numbered(int n, const std::string& tag = "v1", std::size_t size = 40) {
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

// A closed loopback port: requests to it fail at once.
inline const std::string kClosed = "http://127.0.0.1:1";
// Two seconds of frames at the test's 1/60 s, and the frame that checks.
constexpr int kWatchFrames = 121;

}  // namespace client::testing
