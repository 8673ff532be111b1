#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

using namespace std::chrono_literals;

// Polls until the condition holds; false when the time-out comes first.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A program (game-client) run as a child process with its stdout and stderr
// in a file, to be waited for or killed like a player's device would be.
class ClientProcess {
  public:
    ClientProcess(std::vector<std::string> args, std::filesystem::path output)
        : output_(std::move(output)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
    }
    ~ClientProcess() {
        if (!status_) Kill();
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool running() {
        Reap(WNOHANG);
        return !status_;
    }
    // SIGKILL: no clean-up of any kind runs in the program.
    void Kill() {
        if (!running()) return;
        ::kill(pid_, SIGKILL);
        Reap(0);
    }
    // The exit code, 128 + signal when killed, or none on time-out.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 60s) {
        if (!WaitUntil([this] { return !running(); }, timeout)) return std::nullopt;
        return exitCode();
    }
    std::optional<int> exitCode() const {
        if (!status_) return std::nullopt;
        if (WIFEXITED(*status_)) return WEXITSTATUS(*status_);
        return 128 + (WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0);
    }
    // True once the output holds text; false when the program ended without
    // it or the time-out came.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout = 30s) {
        bool found = false;
        WaitUntil(
            [&] {
                const bool ended = !running();
                found = output().find(text) != std::string::npos;
                return found || ended;
            },
            timeout);
        return found;
    }
    std::string output() const {
        std::ifstream in(output_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    void Reap(int options) {
        if (status_) return;
        int status = 0;
        if (::waitpid(pid_, &status, options) == pid_) status_ = status;
    }

    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace test_support
