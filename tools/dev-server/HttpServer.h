#pragma once

#include <memory>
#include <string>

namespace devserver {

// Test endpoints and static files (with Range) on 127.0.0.1.
class HttpServer {
  public:
    explicit HttpServer(std::string root);
    ~HttpServer();
    int Listen(int port);  // returns the bound port
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
