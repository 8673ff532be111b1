/*
 * Describes a single HTTP exchange and hands it to HttpService. The factories only fill in the
 * request; Send turns it into a transfer whose callbacks collect the body and outcome on the
 * network thread. The done flag is the handover point: body, status and error may be read from
 * another thread once isDone() returns true.
 */
#include "engine/net/HttpRequest.h"

#include <cctype>

#include "engine/net/HttpTransfer.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    auto r = std::shared_ptr<HttpRequest>(new HttpRequest());
    r->url_ = std::move(url);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const Pairs& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += UrlEncode(key) + "=" + UrlEncode(value);
    }
    return Post(std::move(url), std::move(body),
                {{"Content-Type", "application/x-www-form-urlencoded"}});
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, Pairs headers) {
    auto r = Get(std::move(url));
    r->method_ = "POST";
    r->requestBody_ = std::move(body);
    r->headers_ = std::move(headers);
    return r;
}

std::string HttpRequest::UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum and the shift below need non-negative values. Byte 0xC3 becomes
    // "%C3".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void HttpRequest::Send() {
    if (sent_) return;
    sent_ = true;
    auto t = std::make_unique<HttpService::Transfer>();
    t->SetUrl(url_);
    if (timeoutSeconds_ > 0) curl_easy_setopt(t->easy, CURLOPT_TIMEOUT, long(timeoutSeconds_));
    if (method_ == "POST") {
        // The size must be set before the copy; otherwise libcurl measures the body with strlen
        // and stops at a zero byte.
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(requestBody_.size()));
        curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, requestBody_.c_str());
    }
    for (const auto& [name, value] : headers_) {
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    if (t->headers) curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);

    // The callbacks hold this pointer, so the request outlives its transfer even if the caller
    // drops it.
    auto self = shared_from_this();
    t->onData = [self](const char* data, size_t n) {
        self->body_.append(data, n);
        return true;
    };
    t->onDone = [self](CURLcode code, long status, const std::string& detail) {
        self->status_ = status;
        if (code != CURLE_OK || status >= 400) self->error_ = DescribeFailure(code, status, detail);
        // Stored last with release order, so a reader that sees true also sees the fields written
        // before it.
        self->done_.store(true, std::memory_order_release);
    };
    HttpService::Instance().Start(std::move(t));
}

}  // namespace engine
