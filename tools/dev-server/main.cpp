// Development services on 127.0.0.1: a game server speaking the frame protocol
// and HTTP endpoints with static files. Ports 0 pick free ports; the chosen
// ports are written as JSON to --ready-file (and stdout) once both listen.
// With "-- program args..." the services live as long as that program, which
// finds the ports in GC_GAME_PORT and GC_HTTP_PORT; its exit code is ours.
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "HttpServer.h"

extern "C" char** environ;

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

// Runs the command to its end (or until a stop signal, which it is passed on).
int RunChild(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "dev-server: cannot start " << command[0] << "\n";
        return 127;
    }
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (stopRequested) ::kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int Usage(const std::string& error) {
    std::cerr << "dev-server: " << error << "\n"
              << "usage: dev-server [--game-port P] [--http-port P] [--script FILE] [--log FILE]\n"
                 "                  [--root DIR] [--ready-file FILE] [-- program args...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int gamePort = 0, httpPort = 0;
    std::string scriptFile, logFile, root, readyFile;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            command.assign(argv + i + 1, argv + argc);
            if (command.empty()) return Usage("-- needs a program");
            break;
        }
        if (i + 1 >= argc) return Usage("option " + a + " needs a value");
        std::string v = argv[++i];
        try {
            if (a == "--game-port")
                gamePort = std::stoi(v);
            else if (a == "--http-port")
                httpPort = std::stoi(v);
            else if (a == "--script")
                scriptFile = v;
            else if (a == "--log")
                logFile = v;
            else if (a == "--root")
                root = v;
            else if (a == "--ready-file")
                readyFile = v;
            else
                return Usage("unknown option " + a);
        } catch (const std::exception&) {
            return Usage("bad value for " + a + ": " + v);
        }
    }
    nlohmann::json script = nlohmann::json::object();
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        script = nlohmann::json::parse(in, nullptr, false);
        if (script.is_discarded()) return Usage("script " + scriptFile + " is not valid JSON");
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    devserver::GameServer game(script, logFile);
    devserver::HttpServer http(root);
    int g = game.Listen(gamePort);
    int h = http.Listen(httpPort);
    if (h < 0) return Usage("cannot listen on HTTP port " + std::to_string(httpPort));
    nlohmann::json ready = {{"game", g}, {"http", h}};
    if (!readyFile.empty()) {
        std::ofstream out(readyFile + ".tmp");
        out << ready.dump() << "\n";
        out.close();
        std::rename((readyFile + ".tmp").c_str(), readyFile.c_str());
    }
    std::cout << ready.dump() << std::endl;
    int code = 0;
    if (!command.empty()) {
        ::setenv("GC_GAME_PORT", std::to_string(g).c_str(), 1);
        ::setenv("GC_HTTP_PORT", std::to_string(h).c_str(), 1);
        code = RunChild(std::move(command));
    } else {
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    http.Stop();
    game.Stop();
    return code;
}
