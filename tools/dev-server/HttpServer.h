#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// Test endpoints and static files (with Range) on 127.0.0.1.
class HttpServer {
  public:
    explicit HttpServer(std::string root);
    ~HttpServer();
    // The version service: "/main" answers the service base (this server),
    // "/getVersion" the VersionInfo JSON of update ({"id", "address"}),
    // "/login2" the game server's address. Before Listen.
    void ServeVersion(const nlohmann::json& update, int gamePort);
    int Listen(int port);  // returns the bound port
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
