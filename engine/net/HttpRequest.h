#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request, run on the network thread. The main thread polls isDone()
// (typically from a task: co_await Until([&] { return request->isDone(); })).
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // Body is the URL-encoded form of the pairs, in their order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const Pairs& fields);
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, Pairs headers = {});

    // Seconds; 0 means no limit.
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }
    // Starts the transfer; a request is sent once.
    void Send();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Absent on success. Transport failures, time-outs and HTTP error statuses are errors.
    const std::optional<std::string>& error() const { return error_; }
    const std::string& text() const { return body_; }
    long responseCode() const { return status_; }
    const std::string& url() const { return url_; }

    static std::string UrlEncode(std::string_view text);

  private:
    friend class HttpService;
    HttpRequest() = default;

    std::string url_;
    std::string method_ = "GET";
    std::string requestBody_;
    Pairs headers_;
    int timeoutSeconds_ = 0;
    bool sent_ = false;

    // Written by the network thread before done_ is released.
    std::string body_;
    std::optional<std::string> error_;
    long status_ = 0;
    std::atomic<bool> done_{false};
};

}  // namespace engine
