// The hot update as a player's device lives it: the real game-client on the
// demo package, updated from a real dev-server on loopback, killed with
// SIGKILL at chosen points and started again on the same data directory.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Md5.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/DevServer.h"

namespace client::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using test_support::ClientProcess;
using test_support::DevServer;
using test_support::WaitUntil;
using Clock = std::chrono::steady_clock;

const std::string kBin = GC_BINARY_DIR;
const std::string kDemo = std::string(GC_SOURCE_DIR) + "/content/demo";

// The player agrees to the download (no box when there is nothing to
// update) and the run ends once the login screen can be used: the update is
// over and the scripts run on its content. Times are huge because --sim
// frames run far ahead of the wall clock.
constexpr const char* kInput =
    "click AssetsUpdate/ConfirmBox/OkBtn unless UI_Login timeout 1000000\n"
    "click UI_Login/LoginBtn timeout 1000000\n"
    "quit 0\n";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The screen's size text: megabytes with two decimals, at least 0.01.
double SizeInMB(std::int64_t bytes) {
    return std::max(std::nearbyint(double(bytes) / 1024 / 1024 * 100) / 100, 0.01);
}

// The first capture of pattern in text, or empty.
std::string Find(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

// A package of the demo (resource version 0), content versions built from the
// demo with bulk bundles, dev-server serving one of them, and game-client runs
// on one data directory.
class UpdateResumeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(input(), kInput);
        ASSERT_TRUE(
            RunTool({kBin + "/content-pack", "--source", kDemo, "--package", package().string()}));
    }

    fs::path package() const { return dir.path() / "package"; }
    fs::path packageBundles() const { return package() / "assets" / "assetbundle"; }
    fs::path net() const { return dir.path() / "net"; }
    fs::path input() const { return dir.path() / "input.txt"; }
    fs::path data() const { return dir.path() / "data"; }
    fs::path resources() const { return data() / "Resources"; }
    fs::path tmp() const { return data() / "TmpResources"; }
    fs::path downloads() const { return tmp() / "Download"; }
    fs::path record() const { return tmp() / "DoneFile.txt"; }

    bool RunTool(std::vector<std::string> args) const {
        ClientProcess tool(std::move(args), dir.path() / "tool.out");
        const auto code = tool.WaitForExit(120s);
        EXPECT_EQ(code, 0) << tool.output();
        return code == 0;
    }

    // Resource version r on the network: the demo with `count` bulk bundles of
    // `size` bytes each, whose bytes carry tag. Returns its bundle directory.
    fs::path BuildVersion(int r, const std::string& tag, int count, std::size_t size) const {
        const fs::path source = dir.path() / ("source-" + std::to_string(r));
        fs::copy(kDemo, source, fs::copy_options::recursive);
        for (int i = 0; i < count; ++i) {
            const std::string name = "B" + std::to_string(1000 + i).substr(1);
            const std::string line = tag + " bulk " + name + "\n";
            std::string bytes;
            while (bytes.size() < size) bytes += line;
            bytes.resize(size);
            WriteFile(source / "Assets/Res/Bulk" / name / (name + ".bytes"), bytes);
        }
        EXPECT_TRUE(RunTool({kBin + "/content-pack", "--source", source.string(), "--write-maps"}));
        EXPECT_TRUE(RunTool({kBin + "/content-pack", "--source", source.string(), "--network",
                             net().string(), "--resource-version", std::to_string(r)}));
        return net() / std::to_string(r) / "assetbundle";
    }

    // The files of the served bundle directory that differ from those in
    // `before`: what the update downloads, in the file list's (name) order.
    static std::vector<std::string> Changed(const fs::path& served, const fs::path& before) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(served)) {
            const std::string name = entry.path().filename().string();
            if (name == "filelist") continue;
            if (!fs::exists(before / name) || ReadFile(before / name) != ReadFile(entry.path()))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // dev-server naming version r (at its full content base) and serving the
    // network with the faults; it points the package's MainURL at itself.
    std::unique_ptr<DevServer> Serve(int r, const json& faults = json::object()) const {
        const json network = {{"root", net().string()}, {"prefix", "/demo"}, {"faults", faults}};
        const json script = {{"update",
                              {{"id", "1.0." + std::to_string(r)},
                               {"address", "{cdn0}/demo"},
                               {"cdn", json::array({network})}}}};
        return std::make_unique<DevServer>(
            script, "",
            std::vector<std::string>{"--settings", (package() / "assets" / "app.txt").string()});
    }
    static std::string PathOf(int r, const std::string& name) {
        return "/demo/" + std::to_string(r) + "/assetbundle/" + name;
    }
    static bool PostFaults(const DevServer& server, const json& faults) {
        httplib::Client cdn("127.0.0.1", server.cdnPorts().at(0));
        const auto answer = cdn.Post("/_faults", faults.dump(), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer && answer->status == 200;
    }
    // The content files asked for (the file list left out), from request `from` on.
    static std::vector<json> ContentRequests(const DevServer& server, std::size_t from = 0) {
        std::vector<json> requests;
        const auto all = server.requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (!all[i]["path"].get<std::string>().ends_with("/filelist"))
                requests.push_back(all[i]);
        }
        return requests;
    }
    static std::vector<std::string> PathsOf(const std::vector<json>& requests) {
        std::vector<std::string> paths;
        for (const auto& r : requests) paths.push_back(r["path"]);
        return paths;
    }

    std::unique_ptr<ClientProcess> StartClient(const std::string& label,
                                               bool simulated = false) const {
        std::vector<std::string> args = {
            kBin + "/game-client", "--package", package().string(), "--data",
            data().string(),       "--input",   input().string()};
        if (simulated) args.push_back("--sim");
        return std::make_unique<ClientProcess>(args, dir.path() / (label + ".out"));
    }
    // A start that is let finish; its output, empty when it did not end well.
    std::string RunToEnd(const std::string& label, bool simulated = false) const {
        auto client = StartClient(label, simulated);
        const auto code = client->WaitForExit(300s);
        const std::string output = client->output();
        EXPECT_EQ(code, 0) << label << ":\n" << output;
        const bool updated = output.find("<Boot> 资源更新结束!") != std::string::npos;
        EXPECT_TRUE(updated) << label << ":\n" << output;
        return code == 0 && updated ? output : "";
    }

    // The names the resume record holds, in its order.
    std::vector<std::string> RecordedNames() const {
        std::vector<std::string> names;
        for (const auto& line : Lines(ReadFile(record())))
            names.push_back(line.substr(0, line.find('|')));
        return names;
    }
    // The records that do not name a downloaded file with exactly the recorded
    // bytes. A file gone together with the record is the update's own clean-up.
    std::vector<std::string> BadRecords() const {
        std::vector<std::string> bad;
        for (const auto& line : Lines(ReadFile(record()))) {
            const auto bar = line.find('|');
            const std::string name = line.substr(0, bar);
            const auto md5 = engine::Md5::OfFile((downloads() / name).string());
            if (md5 == line.substr(bar + 1)) continue;
            if (!md5 && !fs::exists(record())) continue;
            bad.push_back(line + " (on disk: " + md5.value_or("none") + ")");
        }
        return bad;
    }

    // The downloaded-content directory holds the served version: the served
    // file list, and every served file either there with its bytes or, when
    // the package has it byte for byte, not at all; nothing else. The local
    // version names the served one.
    void ExpectServed(const fs::path& served, int r) const {
        std::vector<std::string> wrong;
        for (const auto& entry : fs::directory_iterator(resources())) {
            const std::string name = entry.path().filename().string();
            if (!fs::exists(served / name)) {
                wrong.push_back(name + " is not served");
            } else if (ReadFile(entry.path()) != ReadFile(served / name)) {
                wrong.push_back(name + " differs from the served file");
            }
        }
        for (const auto& entry : fs::directory_iterator(served)) {
            const std::string name = entry.path().filename().string();
            if (fs::exists(resources() / name)) continue;
            if (name == "filelist" || !fs::exists(packageBundles() / name) ||
                ReadFile(packageBundles() / name) != ReadFile(entry.path())) {
                wrong.push_back(name + " is missing");
            }
        }
        EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
        const std::string version = ReadFile(data() / "Config" / "version.txt");
        EXPECT_NE(version.find("Resource_Version=" + std::to_string(r) + "\r\n"), std::string::npos)
            << version;
        EXPECT_FALSE(fs::exists(tmp()));
    }

    engine::testing::TempDir dir;
};

TEST_F(UpdateResumeTest, KilledAfterThreeVerifiedFilesResumesWithoutThem) {
    const fs::path served = BuildVersion(1, "v1", 12, 64 * 1024);
    const auto files = Changed(served, packageBundles());
    ASSERT_GE(files.size(), 5u);
    // Every file is held when asked for; the test lets the first three go, so
    // the client is killed while the fourth is held.
    json stalls;
    for (const auto& name : files) stalls[PathOf(1, name)] = {{"stallMs", 30000}};
    auto server = Serve(1, stalls);

    auto first = StartClient("first");
    std::vector<std::string> asked;
    WaitUntil(
        [&] {
            for (const auto& path : PathsOf(ContentRequests(*server))) {
                if (std::find(asked.begin(), asked.end(), path) != asked.end()) continue;
                asked.push_back(path);
                if (asked.size() <= 3) PostFaults(*server, {{path, json::object()}});
            }
            return asked.size() >= 4 || !first->running();
        },
        120s);
    ASSERT_EQ(asked.size(), 4u) << first->output();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(asked[i], PathOf(1, files[i]));
    // The fourth is asked for as soon as the third has arrived; the three are
    // recorded, in order, while it is held.
    const std::vector<std::string> three(files.begin(), files.begin() + 3);
    WaitUntil([&] { return RecordedNames().size() >= 3 || !first->running(); }, 30s);
    EXPECT_EQ(RecordedNames(), three);
    EXPECT_EQ(BadRecords(), std::vector<std::string>{});
    first->Kill();
    const std::string firstOutput = first->output();

    const std::size_t before = server->requests().size();
    json clear;
    for (const auto& name : files) clear[PathOf(1, name)] = json::object();
    ASSERT_TRUE(PostFaults(*server, clear));
    const std::string output = RunToEnd("second");
    ASSERT_FALSE(output.empty());

    // Only the files not yet verified are asked for, once each.
    std::vector<std::string> rest;
    for (std::size_t i = 3; i < files.size(); ++i) rest.push_back(PathOf(1, files[i]));
    EXPECT_EQ(PathsOf(ContentRequests(*server, before)), rest);

    // The total the update logs and the screen shows leaves the three out.
    std::int64_t all = 0, verified = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto size = std::int64_t(fs::file_size(served / files[i]));
        all += size;
        if (i < 3) verified += size;
    }
    const std::string total = "<Download> 下载文件总大小：([0-9]+)\n";
    EXPECT_EQ(Find(firstOutput, total), std::to_string(all));
    EXPECT_EQ(Find(output, total), std::to_string(all - verified));
    const std::string box = Find(output, "<AssetsUpdate> [^\n]*（([0-9.]+) MB）");
    ASSERT_FALSE(box.empty()) << output;
    EXPECT_DOUBLE_EQ(std::stod(box), SizeInMB(all - verified));
    // The download progress counts against the same total.
    std::string progressMax;
    for (const auto& line : Lines(output)) {
        if (line.find("MB/s") == std::string::npos) continue;
        progressMax = Find(line + "\n", "/ ([0-9.]+) MB\n");
    }
    ASSERT_FALSE(progressMax.empty()) << output;
    EXPECT_NEAR(std::stod(progressMax), double(all - verified) / 1024 / 1024, 0.006);

    // The three are still copied.
    ExpectServed(served, 1);
}

TEST_F(UpdateResumeTest, ACorruptedDownloadIsFetchedAgainAndNeverRecordedBad) {
    const fs::path served = BuildVersion(1, "v1", 8, 64 * 1024);
    const auto files = Changed(served, packageBundles());
    ASSERT_GE(files.size(), 6u);
    const std::string bad = files[files.size() / 2];
    const std::string badPath = PathOf(1, bad);
    // The first answer flips bytes and, like the second, is held until the
    // test lets it go.
    auto server = Serve(1, {{badPath, {{"corrupt", 1}, {"stallMs", 30000}}}});
    auto requestsOf = [&] {
        std::vector<json> found;
        for (const auto& r : ContentRequests(*server)) {
            if (r["path"] == badPath) found.push_back(r);
        }
        return found;
    };

    // The record is watched all along: never a name whose bytes are not right.
    std::mutex lock;
    std::vector<std::string> badRecords;
    std::atomic<bool> badRecorded = false;
    std::jthread watch([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const auto names = RecordedNames();
            if (std::find(names.begin(), names.end(), bad) != names.end()) badRecorded = true;
            if (auto found = BadRecords(); !found.empty()) {
                std::lock_guard guard(lock);
                badRecords.insert(badRecords.end(), found.begin(), found.end());
            }
            std::this_thread::sleep_for(200us);
        }
    });

    auto client = StartClient("corrupt");
    ASSERT_TRUE(WaitUntil([&] { return !requestsOf().empty() || !client->running(); }, 120s));
    ASSERT_EQ(requestsOf().size(), 1u) << client->output();
    ASSERT_TRUE(PostFaults(*server, {{badPath, {{"stallMs", 30000}}}}));

    // Asked for again: the damaged file is judged, not recorded, and gone.
    ASSERT_TRUE(WaitUntil([&] { return requestsOf().size() >= 2 || !client->running(); }, 120s));
    ASSERT_EQ(requestsOf().size(), 2u) << client->output();
    EXPECT_NE(client->output().find("<Download> 下载文件损坏：" + bad + "\n"), std::string::npos);
    // The record follows within its write gap.
    const std::vector<std::string> before(files.begin(), files.begin() + files.size() / 2);
    EXPECT_TRUE(WaitUntil([&] { return RecordedNames() == before; }, 5s))
        << ::testing::PrintToString(RecordedNames());
    EXPECT_FALSE(fs::exists(downloads() / bad));
    ASSERT_TRUE(PostFaults(*server, {{badPath, json::object()}}));

    const auto code = client->WaitForExit(300s);
    ASSERT_EQ(code, 0) << client->output();
    watch.request_stop();
    watch.join();
    const auto asked = requestsOf();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["fault"], (json{"stall", "corrupt"}));
    EXPECT_EQ(asked[1]["fault"], (json{"stall"}));
    EXPECT_EQ(badRecords, std::vector<std::string>{});
    // Later downloads keep the record alive long enough to be seen.
    EXPECT_TRUE(badRecorded);
    ExpectServed(served, 1);
}

// Kills at random moments (seeded; GC_KILL_SEED repeats a run) of the copy
// into the downloaded-content directory and of the version write, each
// followed by a start that is let finish.
TEST_F(UpdateResumeTest, KilledWhileCopyingOrWritingTheVersionTheNextStartEndsServed) {
    constexpr int kRuns = 12;
    const fs::path v1 = BuildVersion(1, "v1", 40, 128 * 1024);
    const fs::path v2 = BuildVersion(2, "v2", 40, 128 * 1024);
    const auto files = Changed(v2, v1);
    ASSERT_GE(files.size(), 40u);
    const std::string lastDownload = "<Download> 下载成功：" + files.back() + "\n";

    // The starting point of every run: version 1 in place, so nothing of the
    // downloaded content is dropped at start and a torn file would stay.
    {
        auto server = Serve(1);
        ASSERT_FALSE(RunToEnd("base").empty());
        ExpectServed(v1, 1);
    }
    const fs::path base = dir.path() / "base-data";
    fs::copy(data(), base, fs::copy_options::recursive);
    auto restore = [&] {
        fs::remove_all(data());
        fs::copy(base, data(), fs::copy_options::recursive);
    };
    auto server = Serve(2);

    // An uninterrupted run measures the time from the last verified download
    // to the end of the version write.
    restore();
    Clock::duration copyAndWrite{};
    {
        auto client = StartClient("measure", true);
        ASSERT_TRUE(client->WaitForOutput(lastDownload, 300s)) << client->output();
        const auto start = Clock::now();
        ASSERT_TRUE(client->WaitForOutput("<Update> 更新资源至：2\n", 300s)) << client->output();
        copyAndWrite = std::max<Clock::duration>(Clock::now() - start, 2ms);
        ASSERT_EQ(client->WaitForExit(300s), 0) << client->output();
        ExpectServed(v2, 2);
    }

    const char* given = std::getenv("GC_KILL_SEED");
    const unsigned seed =
        given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "kill seed " << seed << " (GC_KILL_SEED=" << seed << " repeats it); copy and "
              << "version write took "
              << std::chrono::duration<double, std::milli>(copyAndWrite).count() << " ms\n";
    RecordProperty("kill_seed", std::to_string(seed));
    std::mt19937 random(seed);

    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
        restore();
        const bool inCopy = run % 2 == 0;
        auto client = StartClient("killed-" + std::to_string(run), true);
        ASSERT_TRUE(client->WaitForOutput(lastDownload, 300s)) << client->output();
        Clock::duration delay;
        if (inCopy) {
            // Anywhere from the first copied file to the version write.
            delay = std::chrono::duration_cast<Clock::duration>(
                copyAndWrite * std::uniform_real_distribution<double>(0, 1.2)(random));
        } else {
            // The file list is stored right before the version is written
            // and the temporaries go: watched closely.
            const std::string newList = ReadFile(v2 / "filelist");
            const auto deadline = Clock::now() + 300s;
            while (ReadFile(resources() / "filelist") != newList && client->running() &&
                   Clock::now() < deadline)
                std::this_thread::yield();
            delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random));
        }
        const auto until = Clock::now() + delay;
        while (Clock::now() < until) std::this_thread::yield();
        const bool killed = client->running();
        client->Kill();

        std::size_t inPlace = 0, toCopy = 0;
        for (const auto& name : files) {
            ++toCopy;
            inPlace += fs::exists(resources() / name) &&
                       ReadFile(resources() / name) == ReadFile(v2 / name);
        }
        std::cout << "run " << run << ": " << (killed ? "killed" : "ended before the kill")
                  << (inCopy ? " in the copy " : " in the version write ")
                  << std::chrono::duration<double, std::milli>(delay).count() << " ms in; "
                  << inPlace << "/" << toCopy << " copied, record "
                  << (fs::exists(record()) ? "kept" : "gone") << ", file list "
                  << (ReadFile(resources() / "filelist") == ReadFile(v2 / "filelist") ? "new"
                                                                                      : "old")
                  << ", "
                  << Find(ReadFile(data() / "Config" / "version.txt"), "(Resource_Version=[0-9]+)")
                  << "\n";
        EXPECT_EQ(BadRecords(), std::vector<std::string>{});

        ASSERT_FALSE(RunToEnd("after-" + std::to_string(run), true).empty());
        ExpectServed(v2, 2);
        EXPECT_FALSE(fs::exists(
            engine::AtomicFile::TemporaryName((data() / "Config" / "version.txt").string())));
    }
}

}  // namespace
}  // namespace client::testing
