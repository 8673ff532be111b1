/*
 * Gives a test a running dev-server process and reads back what it logged. The constructor writes
 * the script to a temporary directory, starts the program and blocks until its ready file appears,
 * which supplies the ports for the URL helpers. The log readers parse the files in that directory
 * afresh on each call, so a test can poll them while the server runs. The destructor stops the
 * process before it deletes the directory.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

// Runs tools/dev-server as a child process on free loopback ports for one test.
class DevServer {
  public:
    explicit DevServer(const nlohmann::json& script = nlohmann::json::object(),
                       const std::string& root = {},
                       const std::vector<std::string>& extraArgs = {}) {
        // The process id keeps test programs running side by side apart, the counter the servers
        // within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("gc_devserver_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "script.json") << script.dump();
        std::vector<std::string> args = {std::string(GC_BINARY_DIR) + "/dev-server",
                                         "--script",
                                         (dir_ / "script.json").string(),
                                         "--log",
                                         (dir_ / "frames.log").string(),
                                         "--ready-file",
                                         (dir_ / "ready.json").string(),
                                         "--request-log",
                                         (dir_ / "requests.log").string()};
        if (!root.empty()) args.insert(args.end(), {"--root", root});
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // Holds pointers into the strings of args, so args must not change from here until the
        // spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start dev-server");
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(dir_ / "ready.json")) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("dev-server not ready");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        auto ready = nlohmann::json::parse(std::ifstream(dir_ / "ready.json"));
        gamePort_ = ready["game"];
        httpPort_ = ready["http"];
        // The key "cdn" is optional; without it cdnPorts_ stays empty and cdnUrl throws for any
        // index.
        for (const auto& port : ready.value("cdn", nlohmann::json::array())) {
            cdnPorts_.push_back(port);
        }
    }
    ~DevServer() {
        ::kill(pid_, SIGTERM);
        // Waits for the server to exit, so it leaves no zombie and no longer writes to the
        // directory removed next.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int gamePort() const { return gamePort_; }
    int httpPort() const { return httpPort_; }
    // The content networks of the script's "update", in its order.
    const std::vector<int>& cdnPorts() const { return cdnPorts_; }
    std::string cdnUrl(std::size_t index, const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(cdnPorts_.at(index)) + path;
    }
    std::string httpUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(httpPort_) + path;
    }
    // Every JSON line the game server logged so far.
    std::vector<nlohmann::json> log() const { return JsonLines(dir_ / "frames.log"); }
    // Every request the content networks logged so far, in arrival order.
    std::vector<nlohmann::json> requests() const { return JsonLines(dir_ / "requests.log"); }

  private:
    // A line still being written is not taken.
    static std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        // A log file that does not exist yet reads as an empty list.
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // getline reaches the end of the file only when the last line lacks its newline, so a
            // complete line and half of a second one give one entry.
            if (line.empty() || in.eof()) continue;
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    static inline int counter_ = 0;
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int gamePort_ = 0;
    int httpPort_ = 0;
    std::vector<int> cdnPorts_;
};

}  // namespace test_support
