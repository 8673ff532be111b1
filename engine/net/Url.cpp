/*
 * Resolves a reference against a base URL with libcurl's URL parser, giving no value as soon as
 * one step fails.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // With a URL already set, a relative one is resolved against it.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // curl allocates this text, so it is copied into out and then released with curl_free.
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace engine
