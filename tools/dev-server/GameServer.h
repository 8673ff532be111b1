#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// A game server on 127.0.0.1 that answers frames by a script of behaviours
// and logs every frame it receives (one JSON object a line).
class GameServer {
  public:
    GameServer(nlohmann::json script, std::string logPath);
    ~GameServer();
    int Listen(int port);  // returns the bound port
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
