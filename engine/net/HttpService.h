#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpLimits.h"

namespace engine {

// The one network thread: a libcurl multi handle that runs every HTTP
// transfer of the process. Internal to engine/net.
class HttpService {
  public:
    struct Transfer;  // an easy handle and what to do with its bytes

    static HttpService& Instance();
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Thread-safe; the transfer starts on the network thread.
    void Start(std::unique_ptr<Transfer> transfer);
    // Thread-safe; runs work on the network thread, for events that must be
    // raised there even when no transfer could start.
    void Post(std::function<void()> work);
    size_t activeCount() const;

    // The limits with the CA bundle's PEM text (the system's and the extra
    // file's), read when they were set.
    struct Limits {
        HttpLimits limits;
        std::string caPem;
    };
    void SetLimits(HttpLimits limits);
    std::shared_ptr<const Limits> limits() const;

  private:
    HttpService();
    void Run();

    void* multi_;  // CURLM*
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::function<void()>> posted_;
    size_t active_ = 0;
    std::shared_ptr<const Limits> limits_ = std::make_shared<Limits>();
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
