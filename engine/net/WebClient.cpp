/*
 * Runs file downloads and POST uploads as libcurl transfers handed to the network thread, which
 * also raises the events. The progress and completion callbacks hold a shared pointer to the
 * client, so it outlives its transfers, and both directions share one cancel flag and one count of
 * running transfers. A download streams into a temporary file that is renamed to its final path
 * only after the transfer and the close succeed; an upload collects the response in memory. Set
 * the event handlers before starting, since they are read without a lock.
 */
#include "engine/net/WebClient.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/HttpTransfer.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// The largest buffer every libcurl version accepts.
constexpr long kDownloadBufferSize = 512 * 1024;

// The download's file, closed once: by Close, whose result says whether every
// byte reached the disk, or on destruction for a transfer dropped unfinished.
class DownloadFile {
  public:
    explicit DownloadFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    bool isOpen() const { return file_ != nullptr; }
    bool Write(const char* data, size_t n) {
        return file_ && std::fwrite(data, 1, n, file_.get()) == n;
    }
    // release() empties the pointer before fclose, so the destructor cannot close the stream
    // again; a second call, or one on a file that never opened, returns false. The result of
    // fclose matters because buffered bytes may be written, and fail, only here.
    bool Close() { return file_ && std::fclose(file_.release()) == 0; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace

// Atomic because the caller's thread and the network thread both use them.
struct WebClient::State {
    std::atomic<bool> cancel{false};
    std::atomic<int> running{0};
};

std::shared_ptr<WebClient> WebClient::Create() {
    auto c = std::shared_ptr<WebClient>(new WebClient());
    c->state_ = std::make_shared<State>();
    return c;
}

bool WebClient::busy() const {
    return state_->running.load() > 0;
}

// Only raises the flag: a transfer stops when its next progress callback sees it and returns
// false, and its end is still reported through the completion event.
void WebClient::Cancel() {
    state_->cancel = true;
}

void WebClient::DownloadFileAsync(const std::string& url, const std::string& path) {
    state_->cancel = false;
    // Outside path's directory, where any name may be a file of its own.
    std::string temp = AtomicFile::TemporaryName(path, "download");
    // A new file, never the bytes of one already there under that name,
    // which another name may share.
    std::error_code stale;
    std::filesystem::remove(temp, stale);
    std::filesystem::create_directories(std::filesystem::path(temp).parent_path(), stale);
    auto file = std::make_shared<DownloadFile>(temp);
    auto self = shared_from_this();
    if (!file->isOpen()) {
        // Raised on the network thread like every other completion.
        HttpService::Instance().Post([self, temp] {
            if (self->onDownloadCompleted)
                self->onDownloadCompleted({"cannot write " + temp, false});
        });
        return;
    }
    auto t = std::make_unique<HttpService::Transfer>();
    t->SetUrl(url);
    // Large reads from the socket: a fast network fills them, and each read
    // costs a write to the file and a progress event.
    curl_easy_setopt(t->easy, CURLOPT_BUFFERSIZE, kDownloadBufferSize);
    // Counted before Start, because the network thread may run onDone, which takes it down again,
    // before Start returns.
    ++state_->running;
    t->onData = [file](const char* data, size_t n) { return file->Write(data, n); };
    // -1 matches no real count, so the first callback reports even 0 bytes; after that, calls with
    // an unchanged count raise no event.
    auto last = std::make_shared<curl_off_t>(-1);
    t->onProgress = [self, last](curl_off_t now, curl_off_t total, curl_off_t, curl_off_t) {
        if (self->state_->cancel) return false;
        if (now != *last && self->onDownloadProgress) {
            *last = now;
            self->onDownloadProgress(Progress{now, total > 0 ? total : -1});
        }
        return true;
    };
    t->onDone = [self, file, temp, path](CURLcode code, long status, const std::string& detail) {
        // Closed before the rename, so a write that fails only on flushing, as on a full disk,
        // leaves the old file in place.
        bool written = file->Close();
        Completed done;
        done.cancelled = self->state_->cancel.load();
        std::error_code ec;
        if (code == CURLE_OK && status < 400 && written && !done.cancelled) {
            std::filesystem::rename(temp, path, ec);
            if (ec) done.error = "cannot rename to " + path + ": " + ec.message();
        } else {
            // Cancellation comes first, because aborting also makes curl return an error, then a
            // failed close. Otherwise the curl result or the HTTP status decides: a 404 whose body
            // arrived intact is still a failure.
            done.error = done.cancelled ? "cancelled"
                                        : (written ? DescribeFailure(code, status, detail)
                                                   : "cannot write " + temp);
        }
        // This covers a failed rename too, where the temporary file is complete but has no further
        // use.
        if (done.error) std::filesystem::remove(temp, ec);
        // Lowered before the event, so a handler that asks busy() no longer finds this transfer
        // counted.
        --self->state_->running;
        if (self->onDownloadCompleted) self->onDownloadCompleted(done);
    };
    HttpService::Instance().Start(std::move(t));
}

void WebClient::UploadDataAsync(const std::string& url, std::string bytes) {
    state_->cancel = false;
    auto self = shared_from_this();
    auto t = std::make_unique<HttpService::Transfer>();
    t->SetUrl(url);
    // The size must be set first: the next option copies the bytes at once, and without a size
    // curl would measure them with strlen and stop at the first zero byte.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bytes.size()));
    curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, bytes.data());
    t->headers = curl_slist_append(t->headers, "Content-Type: application/octet-stream");
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    ++state_->running;
    auto response = std::make_shared<std::string>();
    t->onData = [response](const char* data, size_t n) {
        response->append(data, n);
        return true;
    };
    auto last = std::make_shared<curl_off_t>(-1);
    t->onProgress = [self, last](curl_off_t, curl_off_t, curl_off_t now, curl_off_t total) {
        if (self->state_->cancel) return false;
        if (now != *last && self->onUploadProgress) {
            *last = now;
            self->onUploadProgress(Progress{now, total > 0 ? total : -1});
        }
        return true;
    };
    t->onDone = [self, response](CURLcode code, long status, const std::string& detail) {
        Completed done;
        done.cancelled = self->state_->cancel.load();
        if (code != CURLE_OK || status >= 400) done.error = DescribeFailure(code, status, detail);
        --self->state_->running;
        if (self->onUploadCompleted) self->onUploadCompleted(done, *response);
    };
    HttpService::Instance().Start(std::move(t));
}

}  // namespace engine
