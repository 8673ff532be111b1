#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpService.h"

namespace engine {

// One easy handle with its callbacks; owned by the service while it runs.
struct HttpService::Transfer {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    // Receives body bytes; false aborts the transfer.
    std::function<bool(const char*, size_t)> onData;
    // (downloaded, downloadTotal, uploaded, uploadTotal); false aborts.
    std::function<bool(curl_off_t, curl_off_t, curl_off_t, curl_off_t)> onProgress;
    // (curl result, HTTP status, curl's error text)
    std::function<void(CURLcode, long, const std::string&)> onDone;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::shared_ptr<const Limits> limits;
    bool wasSecure = false;         // some hop so far was https
    bool refusedDowngrade = false;  // a later hop was plain http

    Transfer();
    ~Transfer();
    // The URL, with the process's limits: connect and stall time-outs,
    // redirects bounded and never from https to http, the extra CA bundle.
    void SetUrl(const std::string& url);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

// "HTTP 404" style text for an error status, or curl's own message.
std::string DescribeFailure(CURLcode code, long status, const std::string& detail);

}  // namespace engine
