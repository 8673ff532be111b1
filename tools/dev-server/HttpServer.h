#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class RequestLog;

// Test endpoints and static files (with Range) on 127.0.0.1.
class HttpServer {
  public:
    explicit HttpServer(std::string root);
    ~HttpServer();
    // The version service: "/main" answers the service base (this server),
    // "/getVersion" the VersionInfo JSON of update ({"id", "address"}),
    // "/login2" the game server's address. Before Listen.
    void ServeVersion(const nlohmann::json& update, int gamePort);
    // "GET /selectServerList?zone=N": the script's "serverList" member, or by
    // default one entry naming the game server. Members: "servers" (the
    // entries; a "port" of "{game}" is the game server's) and "fault":
    // "404", "notJson" or "wrongType" (an entry's port as a number).
    // Each request is logged (network "serverList"). Before Listen.
    void ServeServerList(const nlohmann::json& list, int gamePort, std::shared_ptr<RequestLog> log);
    int Listen(int port);  // returns the bound port
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
