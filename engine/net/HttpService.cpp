/*
 * Runs the process's HTTP transfers on one thread around a libcurl multi handle. Start and Post
 * queue transfers and work under the mutex and wake the thread; Run takes both queues, drives the
 * transfers and calls onDone for each one that finishes. Callbacks therefore run on the network
 * thread and hold up the other transfers while they run. Limits are published as immutable
 * snapshots, and a transfer keeps the one it was set up with.
 */
#include "engine/net/HttpService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/net/HttpTransfer.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

// Passes received bytes to onData, which can stop the transfer by returning false; without a
// handler the bytes are dropped and counted as taken.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpService::Transfer*>(user);
    size_t n = size * count;
    if (t->onData && !t->onData(data, n)) return 0;  // a short write aborts the transfer
    return n;
}

int ReportProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                   curl_off_t ulNow) {
    auto* t = static_cast<HttpService::Transfer*>(user);
    // A non-zero return makes libcurl abort, so a handler that returns false cancels the transfer.
    if (t->onProgress && !t->onProgress(dlNow, dlTotal, ulNow, ulTotal)) return 1;
    return 0;
}

bool IsSecureUrl(const char* url) {
    return url && std::strlen(url) >= 8 && curl_strnequal(url, "https://", 8);
}

// Runs before each hop's request is sent: once a hop was secure, a later
// plain one would expose what the secure one protected.
int CheckHop(void* user, char*, char*, int, int) {
    auto* t = static_cast<HttpService::Transfer*>(user);
    char* url = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
    const bool secure = IsSecureUrl(url);
    if (t->wasSecure && !secure) {
        t->refusedDowngrade = true;
        return CURL_PREREQFUNC_ABORT;
    }
    // Stays true once set, so the check looks at the whole chain and not just the previous hop.
    t->wasSecure = t->wasSecure || secure;
    return CURL_PREREQFUNC_OK;
}

// Empty when the file cannot be read.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where this libcurl finds the system's authorities.
std::string SystemCaFile() {
    CURL* easy = curl_easy_init();
    char* path = nullptr;
    std::string out;
    // The path is not ours to free, and it is copied before the handle goes away.
    if (easy && curl_easy_getinfo(easy, CURLINFO_CAINFO, &path) == CURLE_OK && path) out = path;
    if (easy) curl_easy_cleanup(easy);
    return out;
}

}  // namespace

void SetHttpLimits(HttpLimits limits) {
    HttpService::Instance().SetLimits(std::move(limits));
}

HttpLimits CurrentHttpLimits() {
    return HttpService::Instance().limits()->limits;
}

void HttpService::SetLimits(HttpLimits limits) {
    // Built and filled without the lock, so file reading does not hold up other threads; transfers
    // holding the previous snapshot keep it unchanged.
    auto next = std::make_shared<Limits>();
    if (!limits.caBundle.empty()) {
        const std::string extra = ReadText(limits.caBundle);
        if (extra.empty()) {
            Console::Error("HTTP CA bundle \"" + limits.caBundle + "\" cannot be read");
        } else {
            // A blob given to libcurl replaces its default authorities, so the system's are joined
            // in. The newline keeps two PEM blocks apart when the first file does not end with
            // one.
            next->caPem = ReadText(SystemCaFile()) + "\n" + extra;
        }
    }
    next->limits = std::move(limits);
    std::lock_guard lock(mutex_);
    limits_ = std::move(next);
}

std::shared_ptr<const HttpService::Limits> HttpService::limits() const {
    std::lock_guard lock(mutex_);
    return limits_;
}

HttpService::Transfer::Transfer() {
    // Keeps libcurl from using signals for time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // libcurl skips the progress callback unless this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, CheckHop);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
}

void HttpService::Transfer::SetUrl(const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Holding the snapshot keeps l valid and lets a later SetLimits leave this transfer alone.
    limits = HttpService::Instance().limits();
    const HttpLimits& l = limits->limits;
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Covers a chain that begins with https. One that goes http, https, http passes this list and
    // is stopped by CheckHop at the third hop.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     IsSecureUrl(url.c_str()) ? "https" : "http,https");
    // libcurl reads -1 as unlimited, so negative values become 0, which allows no redirect.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(std::max(l.maxRedirects, 0)));
    if (l.connectSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(l.connectSeconds));
    if (l.stallSeconds > 0) {
        // Fails the transfer when it averages under 1 byte per second for stallSeconds.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(l.stallSeconds));
    }
    if (!limits->caPem.empty()) {
        // libcurl copies the blob.
        curl_blob blob{const_cast<char*>(limits->caPem.data()), limits->caPem.size(),
                       CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
}

HttpService::Transfer::~Transfer() {
    // libcurl does not copy the header list, so the handle that refers to it goes first.
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
}

// Gives "HTTP 404" when the transfer itself worked, otherwise libcurl's text for the code,
// followed by the detail if there is one.
std::string DescribeFailure(CURLcode code, long status, const std::string& detail) {
    if (code == CURLE_OK) return "HTTP " + std::to_string(status);
    std::string text = curl_easy_strerror(code);
    if (!detail.empty()) text += ": " + detail;
    return text;
}

HttpService& HttpService::Instance() {
    static HttpService service;
    return service;
}

HttpService::HttpService() {
    // The global setup and the multi handle must exist before the thread starts, since Run uses
    // both immediately.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

HttpService::~HttpService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // Run must have left its loop before the multi handle it uses is destroyed.
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpService::Start(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpService::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

size_t HttpService::activeCount() const {
    std::lock_guard lock(mutex_);
    // Adds transfers still queued to those Run has taken; posted work is not counted.
    return active_ + incoming_.size();
}

void HttpService::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> batch;
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            batch.swap(incoming_);
            work.swap(posted_);
            // Updated under the same lock as the swap, so activeCount() does not miss a batch in
            // transit.
            active_ = running.size() + batch.size();
        }
        // Runs outside the lock, so posted work may itself call Start or Post without deadlocking.
        for (auto& w : work) {
            try {
                w();
            } catch (const std::exception& e) {
                Console::Error(std::string("HTTP posted work failed: ") + e.what());
            }
        }
        for (auto& t : batch) {
            curl_multi_add_handle(multi, t->easy);
            running.emplace(t->easy, std::move(t));
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Removing the handle invalidates msg, so the handle and result are copied out first.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = running.find(easy);
            if (it == running.end()) continue;
            // Taking ownership out of the map keeps the transfer alive through onDone; it is
            // destroyed at the end of this pass.
            std::unique_ptr<Transfer> done = std::move(it->second);
            running.erase(it);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (done->refusedDowngrade) {
                status = 0;  // no answer of the refused hop was taken
                std::snprintf(done->errorBuffer, sizeof done->errorBuffer,
                              "redirect from https to http refused");
            }
            // An exception leaving the thread function would terminate the process, so it is
            // logged here.
            try {
                if (done->onDone) done->onDone(result, status, done->errorBuffer);
            } catch (const std::exception& e) {
                Console::Error(std::string("HTTP completion handler failed: ") + e.what());
            }
        }
        {
            std::lock_guard lock(mutex_);
            active_ = running.size();
        }
        // Sleeps up to 100 ms, or less when a socket is ready or curl_multi_wakeup is called.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Handles are detached before the map destroys their transfers, because an easy handle must
    // leave the multi handle before its cleanup.
    for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace engine
