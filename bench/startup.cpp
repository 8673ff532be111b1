// Start-up of game-client on the packed demo content up to the scripts'
// entry "LuaStart" (the log line written just before it is called), against
// starting and ending `luajit -e ''`, measured in the same run. The client
// runs in bundle mode against dev-server's version service (no update
// needed) with the simulated clock, so the few frames start-up waits cost no
// frame pacing. The data directory is kept between runs, as a player's is
// between starts. Without rendering it is the runtime's own start; headless
// adds Mesa's software GL: its driver load and the first frames drawn by the
// CPU. Prints the differences at the end.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/Commands.h"
#include "bench/CounterReporter.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/DevServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::SecondsSince;

constexpr std::string_view kBeforeLuaStart = "<Boot> 资源加载结束!";

// The demo packed once; its settings point at the version service.
struct Demo {
    engine::testing::TempDir dir;
    std::string package = dir.str() + "/package";
    std::string data = dir.str() + "/data";
    std::optional<test_support::DevServer> server;

    Demo() {
        const std::string bin = GC_BINARY_DIR;
        if (bench::Run({bin + "/content-pack", "--source",
                        std::string(GC_SOURCE_DIR) + "/content/demo", "--package", package}) != 0)
            throw std::runtime_error("content-pack failed on the demo");
        server.emplace(nlohmann::json{{"update", {{"id", "1.0.0"}, {"address", "none"}}}},
                       std::string(),
                       std::vector<std::string>{"--settings", package + "/assets/app.txt"});
    }
};

Demo& TheDemo() {
    static Demo demo;
    return demo;
}

// Seconds from spawning the client until its output has the line; the
// client is killed there. None when it ends or stalls first.
std::optional<double> SecondsToLine(const std::vector<std::string>& args, std::string_view line) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::optional<double> seconds;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        while (!seconds) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, std::size_t(n));
            if (seen.find(line) != std::string::npos) seconds = SecondsSince(start);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return seconds;
}

std::optional<double> ClientToLuaStart(const char* render) {
    Demo& demo = TheDemo();
    return SecondsToLine({std::string(GC_BINARY_DIR) + "/game-client", "--package", demo.package,
                          "--data", demo.data, "--sim", "--render", render},
                         kBeforeLuaStart);
}

double LuajitEmpty() {
    const auto start = Clock::now();
    if (bench::Run({"luajit", "-e", ""}) != 0) throw std::runtime_error("luajit -e '' failed");
    return SecondsSince(start);
}

// Interleaved, best of each.
void Extra_StartupToLuaStart(benchmark::State& state, const char* render) {
    if (!ClientToLuaStart(render)) {  // the first start writes the data directory
        state.SkipWithError("game-client did not reach LuaStart");
        return;
    }
    double bestClient = 1e300, bestLuajit = 1e300;
    for (auto _ : state) {
        const auto client = ClientToLuaStart(render);
        if (!client) {
            state.SkipWithError("game-client did not reach LuaStart");
            return;
        }
        bestClient = std::min(bestClient, *client);
        bestLuajit = std::min(bestLuajit, LuajitEmpty());
    }
    state.counters["client_ms"] = bestClient * 1e3;
    state.counters["luajit_ms"] = bestLuajit * 1e3;
    state.counters["extra_ms"] = (bestClient - bestLuajit) * 1e3;
}
BENCHMARK_CAPTURE(Extra_StartupToLuaStart, off, "off")
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Extra_StartupToLuaStart, headless, "headless")
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [render, limit] :
         {std::pair{"off", " (limit +30 ms)"}, std::pair{"headless", " (for reference)"}}) {
        const std::string name = std::string("Extra_StartupToLuaStart/") + render;
        if (reporter.value(name + ".client_ms") < 0) continue;
        std::printf("extra start-up to LuaStart over luajit -e '', render %-8s %+.1f ms%s\n",
                    render, reporter.value(name + ".extra_ms"), limit);
    }
    benchmark::Shutdown();
    return 0;
}
