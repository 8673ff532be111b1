// Development services on 127.0.0.1: a game server speaking the frame protocol
// and HTTP endpoints with static files. Ports 0 pick free ports; the chosen
// ports are written as JSON to --ready-file (and stdout) once both listen.
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "HttpServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

int Usage(const std::string& error) {
    std::cerr << "dev-server: " << error << "\n"
              << "usage: dev-server [--game-port P] [--http-port P] [--script FILE] [--log FILE]\n"
                 "                  [--root DIR] [--ready-file FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int gamePort = 0, httpPort = 0;
    std::string scriptFile, logFile, root, readyFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    http.Stop();
    game.Stop();
    return 0;
}
