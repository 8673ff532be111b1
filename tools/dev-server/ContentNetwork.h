#pragma once

#include <fstream>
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
    int stallMs = 0;        // wait this long before answering (capped at 30 s); cut short
                            // when faults are set again or the network stops
    int closeMidBody = 0;   // send half the body, then close, this many times
    int corruptTimes = 0;   // flip bytes of the body this many times

    // Keys "fail", "404", "stallMs", "closeMidBody", "corrupt".
    static Fault FromJson(const nlohmann::json& j);
};

// One JSON line per content request, shared by the networks of one server:
// {"network": index, "path": ..., "range": header or absent, "fault": names
// or absent}, written when the request arrives, so a stalled one shows too.
class RequestLog {
  public:
    explicit RequestLog(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    void Write(const nlohmann::json& line);

  private:
    std::mutex mutex_;
    std::ofstream out_;
};

// One content network: the files of a directory written by content-pack
// --network under a path prefix (the version's "address"), with Range, on its
// own loopback port. Faults are set
// per path at start and through POST /_faults (a JSON object path → fault;
// an empty object clears the path's fault).
class ContentNetwork {
  public:
    // log may be null; index names this network in it.
    ContentNetwork(std::string root, std::string prefix, const nlohmann::json& faults,
                   std::shared_ptr<RequestLog> log = nullptr, int index = 0);
    ~ContentNetwork();
    int Listen();  // a free port
    // Bodies go out at about this rate (0: as fast as the socket takes them),
    // so a demo's download can be seen in progress.
    void SetBytesPerSecond(std::size_t rate);
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
