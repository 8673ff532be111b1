// The hot update against command-line baselines measured in the same run, on
// two contents of fixed-seed pseudo-random bytes, 200 large files (10 KB to
// 2 MB) and 800 small ones (10 KB to 100 KB), laid out as the content
// network serves a version (R/version.txt, R/assetbundle/NAME and the list
// R/assetbundle/filelist) by dev-server on 127.0.0.1:
// - the client's update (UpdateManager.BeginUpdate until isFinish, frames
//   ticked as the tests tick them, the screen agreeing as soon as it asks)
//   against one curl process fetching the same 200 files one after the other
//   ("-o FILE URL" pairs, reusing connections as the server allows);
// - the engine's MD5 of the large files (read and digest, as the update
//   checks a download) against "openssl md5 FILES...";
// - the longest frame of the client during the update.
// The copy step waits a frame after every fifth copied file so that the
// screen keeps drawing; that pacing (files / 5 frames at the run's mean frame
// time) is reported on its own, and the goal is the client within 1.1x of
// curl plus the pacing.
// The update also runs at the application's 60 frames a second, where the
// steps that wait for a frame (the version requests, the agreement, the end)
// cost a frame each. Pairs are measured interleaved (best run of each), so
// load that comes and goes on the machine hits both alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/Commands.h"
#include "bench/CounterReporter.h"
#include "client/base/AppConst.h"
#include "client/base/ConfigHandler.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/FileList.h"
#include "client/update/ThreadManager.h"
#include "client/update/UpdateManager.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Md5.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/DevServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Run;
using bench::SecondsSince;
using Record = client::FileList::Record;

struct Content {
    const char* name;
    int files;
    std::size_t smallest, largest;
};
constexpr Content kLarge{"large", 200, 10 * 1024, 2 * 1024 * 1024};
constexpr Content kSmall{"small", 800, 10 * 1024, 100 * 1024};
constexpr int kPackageVersion = 1;
constexpr int kRemoteVersion = 2;
constexpr auto kUpdateLimit = std::chrono::seconds(120);

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

bool HasProgram(const std::string& name) {
    return Run({"sh", "-c", "command -v " + name}) == 0;
}

// The package at version 1, the content network's layout for version 2 and
// dev-server serving it; the client's data directory is made anew per run.
class World {
  public:
    World(const Content& content, engine::Player& player) : content(content), player(player) {
        engine::Console::SetEcho(false);
        MakeContent();
        dir.Write(
            "package/assets/version.txt",
            "Resource_Version=" + std::to_string(kPackageVersion) + "\r\nForce_Version=1.0\r\n");
        // One file that the remote list no longer has: all are new.
        const std::string old = "package file";
        dir.Write("package/assets/assetbundle/old", old);
        dir.Write("package/assets/assetbundle/filelist",
                  Text(client::FileList::WriteBundle(
                      {{"old", engine::Md5::OfBytes(old), std::int32_t(old.size())}})));
        server.emplace(nlohmann::json{{"update",
                                       {{"id", "1.0." + std::to_string(kRemoteVersion)},
                                        {"address", "{cdn0}/demo"},
                                        {"cdn", {{{"root", net()}, {"prefix", "/demo"}}}}}}},
                       dir.str() + "/files");
    }

    std::string net() const { return dir.str() + "/net"; }
    std::string data() const { return dir.str() + "/data"; }
    std::string FileUrl(const std::string& name) const {
        return server->cdnUrl(0,
                              "/demo/" + std::to_string(kRemoteVersion) + "/assetbundle/" + name);
    }
    std::string ServedPath(const std::string& name) const {
        return net() + "/" + std::to_string(kRemoteVersion) + "/assetbundle/" + name;
    }

    // Fresh data directory and start-up state, as on a first start.
    void ResetClient() {
        std::error_code ignored;
        fs::remove_all(data(), ignored);
        engine::Directories::Set(dir.str() + "/package", data());
        engine::Directories::SetApplicationDataDir(dir.str() + "/package/assets");
        client::AppConst::Reset();
        client::AppConst::zone = "1";
        client::AppConst::sdkype = 1;  // the version names the content base itself
        client::AppConst::mainURL = server->httpUrl("/main");
    }

    // Every file in the downloaded-content directory with its bytes' digest,
    // and the local version raised.
    std::optional<std::string> CheckUpdated() const {
        for (const Record& record : records) {
            const auto md5 = engine::Md5::OfFile(client::AppConst::resourcesPath + record.name);
            if (md5 != record.md5) return "wrong or missing " + record.name;
        }
        client::ConfigHandler local;
        local.Open(client::AppConst::configPath + "version.txt");
        if (local.ReadValue("Resource_Version", "") != std::to_string(kRemoteVersion))
            return "local version not raised";
        return std::nullopt;
    }

    Content content;
    engine::Player& player;
    engine::testing::TempDir dir;
    std::vector<Record> records;
    std::int64_t totalBytes = 0;
    std::optional<test_support::DevServer> server;

  private:
    // Sizes evenly spread over the range, in a shuffled order. The shuffle
    // is spelled out: the standard library's may differ between libraries.
    void MakeContent() {
        std::mt19937_64 random(20240307);
        std::vector<std::size_t> sizes;
        const int files = content.files;
        for (int i = 0; i < files; ++i) {
            sizes.push_back(content.smallest +
                            (content.largest - content.smallest) * std::size_t(i) / (files - 1));
        }
        for (std::size_t i = sizes.size() - 1; i > 0; --i)
            std::swap(sizes[i], sizes[std::size_t(random() % (i + 1))]);
        for (int i = 0; i < files; ++i) {
            std::string bytes(sizes[std::size_t(i)], '\0');
            for (std::size_t at = 0; at < bytes.size(); at += 8) {
                const std::uint64_t word = random();
                std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, bytes.size() - at));
            }
            char name[16];
            std::snprintf(name, sizeof name, "c%04d.ab", i);
            records.push_back({name, engine::Md5::OfBytes(bytes), std::int32_t(bytes.size())});
            totalBytes += std::int64_t(bytes.size());
            dir.Write("net/" + std::to_string(kRemoteVersion) + "/assetbundle/" + name, bytes);
        }
        const std::string version = "net/" + std::to_string(kRemoteVersion) + "/";
        dir.Write(version + "version.txt", "Resource_Version=" + std::to_string(kRemoteVersion));
        dir.Write(version + "assetbundle/filelist", Text(client::FileList::WriteBundle(records)));
    }
};

struct UpdateRun {
    double seconds = 0;
    double toAgreement = 0;  // version check and file list, until the screen asks
    double downloads = 0;    // from the agreement until every file is verified
    double copy = 0;         // from then until the update is done
    int frames = 0;
    double longestFrame = 0;
    double framePeriod = 0;  // the median time from one frame's start to the next
    std::optional<std::string> error;
};

// 0: 1 ms after each frame, as the tests tick them; otherwise the
// application's pace, a frame every 1/framesPerSecond s.
void WaitForNextFrame(Clock::time_point frameStart, int framesPerSecond) {
    if (framesPerSecond == 0) return std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / framesPerSecond)));
}

// The start scene's parts the update works with, BeginUpdate, then frames
// until the update is done; the screen agrees when it asks.
UpdateRun RunClientUpdate(World& world, int framesPerSecond) {
    world.ResetClient();
    engine::SceneObject* game = engine::SceneObject::Create("Game");
    auto* manager = game->AddComponent<client::UpdateManager>();
    game->AddComponent<client::ThreadManager>();
    engine::SceneObject* screenObject = engine::SceneObject::Create("AssetsUpdate");
    auto* screen = screenObject->AddComponent<client::AssetsUpdate>();
    const auto workerFrame = Clock::now();
    world.player.Frame();  // the worker starts
    WaitForNextFrame(workerFrame, framesPerSecond);

    UpdateRun run;
    const auto start = Clock::now();
    std::optional<Clock::time_point> agreed, verified;
    manager->BeginUpdate(screen);  // counted in the first frame
    auto frameStart = start;
    std::vector<double> periods;
    for (;;) {
        world.player.Frame();
        const auto now = Clock::now();
        run.longestFrame =
            std::max(run.longestFrame, std::chrono::duration<double>(now - frameStart).count());
        ++run.frames;
        if (screen->status() == client::AssetsUpdate::STATUS_CONFIRM && !screen->confirm) {
            screen->SelectUpdate();
            agreed = now;
        }
        if (!verified && manager->downloadedSize() == world.totalBytes) verified = now;
        if (manager->isFinish() || manager->_isNetError || now - start > kUpdateLimit) break;
        WaitForNextFrame(frameStart, framesPerSecond);
        const auto next = Clock::now();
        periods.push_back(std::chrono::duration<double>(next - frameStart).count());
        frameStart = next;
    }
    run.seconds = SecondsSince(start);
    if (!periods.empty()) {
        std::nth_element(periods.begin(), periods.begin() + std::ptrdiff_t(periods.size() / 2),
                         periods.end());
        run.framePeriod = periods[periods.size() / 2];
    }
    if (verified) run.copy = std::chrono::duration<double>(Clock::now() - *verified).count();
    if (agreed) run.toAgreement = std::chrono::duration<double>(*agreed - start).count();
    if (agreed && verified)
        run.downloads = std::chrono::duration<double>(*verified - *agreed).count();
    if (!manager->isFinish()) {
        run.error = manager->_isNetError ? "the update stopped on an error" : "the update hung";
    } else {
        run.error = world.CheckUpdated();
    }
    engine::Object::DestroyImmediate(game);
    engine::Object::DestroyImmediate(screenObject);
    world.player.Frame();
    return run;
}

// One curl process, one "-o FILE URL" pair per file, in the list's order.
double RunCurl(const World& world, std::optional<std::string>& error) {
    const std::string out = world.dir.str() + "/curl";
    std::error_code ignored;
    fs::remove_all(out, ignored);
    fs::create_directories(out);
    std::vector<std::string> args = {"curl", "--silent", "--fail"};
    for (const Record& record : world.records) {
        args.push_back("-o");
        args.push_back(out + "/" + record.name);
        args.push_back(world.FileUrl(record.name));
    }
    const auto start = Clock::now();
    const int status = Run(args);
    const double seconds = SecondsSince(start);
    if (status != 0) error = "curl failed with " + std::to_string(status);
    return seconds;
}

void Ratio_Update(benchmark::State& state, World& world) {
    if (!HasProgram("curl")) return state.SkipWithError("curl is not installed");
    const int framesPerSecond = int(state.range(0));
    double bestCurl = 1e300, longestFrame = 0;
    UpdateRun best;
    best.seconds = 1e300;
    // One untimed pair first: the first runs of a process also pay for
    // memory the system has not handed out before.
    std::optional<std::string> warmUp;
    RunCurl(world, warmUp);
    RunClientUpdate(world, framesPerSecond);
    for (auto _ : state) {
        std::optional<std::string> error;
        bestCurl = std::min(bestCurl, RunCurl(world, error));
        if (error) return state.SkipWithError(error->c_str());

        const UpdateRun run = RunClientUpdate(world, framesPerSecond);
        if (run.error) return state.SkipWithError(run.error->c_str());
        if (run.seconds < best.seconds) best = run;
        longestFrame = std::max(longestFrame, run.longestFrame);
    }
    state.counters["MB"] = double(world.totalBytes) / 1e6;
    state.counters["curl_ms"] = bestCurl * 1000;
    state.counters["client_ms"] = best.seconds * 1000;
    state.counters["to_agree_ms"] = best.toAgreement * 1000;
    state.counters["downloads_ms"] = best.downloads * 1000;
    state.counters["frames"] = best.frames;
    // The copy step's frames, at the run's own frame period.
    const double pacing = double(world.content.files / 5) * best.framePeriod;
    state.counters["copy_ms"] = best.copy * 1000;
    state.counters["pacing_ms"] = pacing * 1000;
    state.counters["paced_ratio"] = (best.seconds - pacing) / bestCurl;
    state.counters["longest_frame_ms"] = longestFrame * 1000;  // of every run
    state.counters["ratio"] = best.seconds / bestCurl;
}

void Ratio_Md5(benchmark::State& state, World& world) {
    if (!HasProgram("openssl")) return state.SkipWithError("openssl is not installed");
    std::vector<std::string> openssl = {"openssl", "md5"};
    for (const Record& record : world.records) openssl.push_back(world.ServedPath(record.name));
    double bestOpenssl = 1e300, bestEngine = 1e300;
    for (auto _ : state) {
        auto start = Clock::now();
        if (Run(openssl) != 0) return state.SkipWithError("openssl md5 failed");
        bestOpenssl = std::min(bestOpenssl, SecondsSince(start));

        start = Clock::now();
        for (const Record& record : world.records) {
            if (engine::Md5::OfFile(world.ServedPath(record.name)) != record.md5)
                return state.SkipWithError("wrong digest");
        }
        bestEngine = std::min(bestEngine, SecondsSince(start));
    }
    state.counters["openssl_ms"] = bestOpenssl * 1000;
    state.counters["engine_ms"] = bestEngine * 1000;
    state.counters["engine_MBps"] = double(world.totalBytes) / 1e6 / bestEngine;
    state.counters["ratio"] = bestEngine / bestOpenssl;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::Player player{engine::PlayerOptions{engine::ClockMode::Real}};
    World large(kLarge, player), small(kSmall, player);
    for (World* world : {&large, &small}) {
        benchmark::RegisterBenchmark((std::string("Ratio_Update/") + world->content.name).c_str(),
                                     Ratio_Update, std::ref(*world))
            ->ArgName("fps")
            ->Arg(0)
            ->Arg(60)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Ratio_Md5", Ratio_Md5, std::ref(large))
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto value = [&](const std::string& key) { return reporter.value(key); };
    double longest = 0;
    for (const Content& content : {kLarge, kSmall}) {
        for (const char* fps : {"0", "60"}) {
            const std::string key =
                std::string("Ratio_Update/") + content.name + "/fps:" + fps + ".";
            std::printf(
                "update of %d %s files at %s: (client - pacing) / curl  %.2fx (at most 1.1x); "
                "%.2fx unpaced, pacing %.0f ms, %.0f frames\n",
                content.files, content.name, std::string(fps) == "0" ? "the 1 ms tick" : "60 fps",
                value(key + "paced_ratio"), value(key + "ratio"), value(key + "pacing_ms"),
                value(key + "frames"));
            longest = std::max(longest, value(key + "longest_frame_ms"));
        }
    }
    std::printf("longest frame during the update              %.1f ms (at most 50 ms)\n", longest);
    std::printf("ratio engine MD5 / openssl md5               %.2fx (at most 1.05x)\n",
                value("Ratio_Md5.ratio"));
    benchmark::Shutdown();
    return 0;
}
