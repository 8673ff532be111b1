// Development services on 127.0.0.1: a game server speaking the frame protocol
// and HTTP endpoints with static files. Ports 0 pick free ports; the chosen
// ports are written as JSON to --ready-file (and stdout) once all listen.
// The script's "update" member adds the version service and content networks:
//   {"id": "1.0.5", "address": "{cdn0}/demo" or "demo",
//    "cdn": [{"root": DIR, "prefix": "/demo", "faults": {path: fault},
//             "bytesPerSecond": N (optional: bodies at about that rate)}, ...]}
// The script's "serverList" member shapes GET /selectServerList (HttpServer.h).
// --request-log FILE appends one JSON line per content network or server
// list request.
// --settings FILE sets "MainURL" in that key=value file (a package's app.txt)
// to the version service's main URL once everything listens, so a client
// started afterwards finds the services on their free ports.
// With "-- program args..." the services live as long as that program, which
// finds the ports in GC_GAME_PORT and GC_HTTP_PORT; its exit code is ours.
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentNetwork.h"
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

// Replaces the key's line (or appends one), keeping every other line as it is;
// written through a temporary name so a reader never sees half a file.
bool SetSetting(const std::string& path, const std::string& key, const std::string& value) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line, out;
    bool replaced = false;
    while (std::getline(in, line)) {
        const bool crlf = !line.empty() && line.back() == '\r';
        const std::string bare = crlf ? line.substr(0, line.size() - 1) : line;
        if (bare.rfind(key + "=", 0) == 0) {
            out += key + "=" + value + (crlf ? "\r\n" : "\n");
            replaced = true;
        } else {
            out += line + "\n";
        }
    }
    if (!replaced) out += key + "=" + value + "\n";
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!(file << out)) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int Usage(const std::string& error) {
    std::cerr << "dev-server: " << error << "\n"
              << "usage: dev-server [--game-port P] [--http-port P] [--script FILE] [--log FILE]\n"
                 "                  [--root DIR] [--ready-file FILE] [--settings FILE]\n"
                 "                  [--request-log FILE]\n"
                 "                  [-- program args...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int gamePort = 0, httpPort = 0;
    std::string scriptFile, logFile, root, readyFile, settingsFile, requestLogFile;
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
            else if (a == "--settings")
                settingsFile = v;
            else if (a == "--request-log")
                requestLogFile = v;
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
    // Content networks first: the version's address may name their ports.
    const nlohmann::json update = script.value("update", nlohmann::json::object());
    std::vector<std::unique_ptr<devserver::ContentNetwork>> networks;
    nlohmann::json cdnPorts = nlohmann::json::array();
    const auto requestLog =
        requestLogFile.empty() ? nullptr : std::make_shared<devserver::RequestLog>(requestLogFile);
    if (requestLog && !requestLog->isOpen()) {
        return Usage("cannot open the request log " + requestLogFile);
    }
    for (const auto& cdn : update.value("cdn", nlohmann::json::array())) {
        networks.push_back(std::make_unique<devserver::ContentNetwork>(
            cdn.value("root", ""), cdn.value("prefix", ""),
            cdn.value("faults", nlohmann::json::object()), requestLog, int(networks.size())));
        networks.back()->SetBytesPerSecond(cdn.value("bytesPerSecond", std::size_t(0)));
        const int port = networks.back()->Listen();
        if (port < 0) return Usage("cannot listen for a content network");
        cdnPorts.push_back(port);
    }
    if (update.contains("id")) {
        nlohmann::json version = update;
        std::string address = version.value("address", "");
        for (std::size_t i = 0; i < cdnPorts.size(); ++i) {
            const std::string mark = "{cdn" + std::to_string(i) + "}";
            const std::string url = "http://127.0.0.1:" + std::to_string(cdnPorts[i].get<int>());
            for (auto at = address.find(mark); at != std::string::npos; at = address.find(mark)) {
                address.replace(at, mark.size(), url);
            }
        }
        version["address"] = address;
        http.ServeVersion(version, g);
    }
    http.ServeServerList(script.value("serverList", nlohmann::json::object()), g, requestLog);
    int h = http.Listen(httpPort);
    if (h < 0) return Usage("cannot listen on HTTP port " + std::to_string(httpPort));
    if (!settingsFile.empty() &&
        !SetSetting(settingsFile, "MainURL", "http://127.0.0.1:" + std::to_string(h) + "/main")) {
        return Usage("cannot write the settings file " + settingsFile);
    }
    nlohmann::json ready = {{"game", g}, {"http", h}, {"cdn", cdnPorts}};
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
    for (auto& network : networks) network->Stop();
    http.Stop();
    game.Stop();
    return code;
}
