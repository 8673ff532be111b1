#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// A game server on 127.0.0.1 that answers frames by a script of behaviours
// and logs every frame it receives (one JSON object a line).
//
// Script: {"rules": [{"id": 7 or "*", "action": ..., options}], "onConnect":
// [{"id", "body"}], "closeAfter": N or {"<connection number>": N}}. Actions:
// echo (the body back under the same id, rising sid), ack ("replies": [{"id",
// "body"}]), reportCid (body = highest cid answered so far, under "reply" or
// the same id), close, badLength ("length"), garbage ("bytes"), ignore,
// flood ("count" frames of "size" bytes under "reply", numbered in their
// bodies, written as fast as the client reads).
// Options: delayMs, split (bytes per write, splitDelayMs), coalesce (replies
// of N frames in one write), truncate (only the first N bytes of the reply,
// then the connection closes).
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
