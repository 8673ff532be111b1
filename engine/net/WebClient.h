#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// File transfers with progress. Events are raised on the network thread, never
// on the main thread: receivers hand over under their own lock.
class WebClient : public std::enable_shared_from_this<WebClient> {
  public:
    struct Progress {
        std::int64_t bytes = 0;   // received or sent so far
        std::int64_t total = -1;  // -1 when unknown
    };
    struct Completed {
        std::optional<std::string> error;  // absent on success
        bool cancelled = false;
    };

    static std::shared_ptr<WebClient> Create();

    std::function<void(const Progress&)> onDownloadProgress;
    std::function<void(const Completed&)> onDownloadCompleted;
    std::function<void(const Progress&)> onUploadProgress;
    std::function<void(const Completed&, const std::string& response)> onUploadCompleted;

    // Writes to a temporary name beside path and renames it over path on
    // success, so a failed transfer leaves no file and an old file stays whole.
    void DownloadFileAsync(const std::string& url, const std::string& path);
    // HTTP POST of the bytes.
    void UploadDataAsync(const std::string& url, std::string bytes);
    void Cancel();
    bool busy() const;

  private:
    friend class HttpService;
    WebClient() = default;
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
