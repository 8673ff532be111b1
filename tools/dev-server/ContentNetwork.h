#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// What one path of a content network does wrong, for tests of the update.
// Counts go down with each request they spoil; at 0 the path behaves again.
struct Fault {
    int failTimes = 0;      // answer 503 this many times
    bool notFound = false;  // answer 404, always
    int stallMs = 0;        // wait this long before answering (capped at 30 s)
    int closeMidBody = 0;   // send half the body, then close, this many times
    int corruptTimes = 0;   // flip bytes of the body this many times

    // Keys "fail", "404", "stallMs", "closeMidBody", "corrupt".
    static Fault FromJson(const nlohmann::json& j);
};

// One content network: the files of a directory written by content-pack
// --network under a path prefix (the version's "address"), with Range, on its
// own loopback port. Faults are set
// per path at start and through POST /_faults (a JSON object path → fault).
class ContentNetwork {
  public:
    ContentNetwork(std::string root, std::string prefix, const nlohmann::json& faults);
    ~ContentNetwork();
    int Listen();  // a free port
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
