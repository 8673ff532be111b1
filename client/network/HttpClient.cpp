#include "client/network/HttpClient.h"

#include <string_view>

#include "client/base/AppConst.h"
#include "engine/net/HttpRequest.h"

namespace client {

namespace {

bool KeptInQuery(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return false;
    return std::string_view("&=#\"<>\\^`{|}[]").find(char(c)) == std::string_view::npos;
}

void AppendQueryText(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (KeptInQuery(c)) {
            out += char(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
}

}  // namespace

std::string HttpClient::Query(const Pairs& get) {
    std::string query;
    for (const auto& [key, value] : get) {
        query += query.empty() ? '?' : '&';
        AppendQueryText(query, key);
        query += '=';
        AppendQueryText(query, value);
    }
    return query;
}

engine::Task HttpClient::Get(int msgID, const std::string& url, const Pairs& get, bool dontDecode,
                             ResponseDelegate responseDelegate, Param param) {
    auto request = engine::HttpRequest::Get(url + Query(get));
    request->SetTimeout(AppConst::httpGetTimeOut);
    return Complete(std::move(request), msgID, dontDecode, std::move(responseDelegate),
                    std::move(param));
}

engine::Task HttpClient::PostForm(int msgID, const std::string& url, const Pairs& post,
                                  ResponseDelegate responseDelegate, Param param) {
    auto request = engine::HttpRequest::PostForm(url, post);
    request->SetTimeout(AppConst::httpPostTimeOut);
    return Complete(std::move(request), msgID, false, std::move(responseDelegate),
                    std::move(param));
}

engine::Task HttpClient::PostJson(int msgID, const std::string& url, const std::string& json,
                                  ResponseDelegate responseDelegate, Param param) {
    auto request = engine::HttpRequest::Post(url, json, {{"Content-Type", "text/json"}});
    request->SetTimeout(AppConst::httpPostTimeOut);
    return Complete(std::move(request), msgID, false, std::move(responseDelegate),
                    std::move(param));
}

engine::Task HttpClient::Complete(std::shared_ptr<engine::HttpRequest> request, int msgID,
                                  bool dontDecode, ResponseDelegate responseDelegate, Param param) {
    // A captureless lambda: clang 14 with the fuzzer and address sanitizers
    // cannot emit free or static coroutines ("difference across sections").
    return [](std::shared_ptr<engine::HttpRequest> request, int msgID, bool dontDecode,
              ResponseDelegate responseDelegate, Param param) -> engine::Task {
        request->Send();
        auto answered = [request] { return request->isDone(); };
        co_await engine::Until(answered);
        Deliver(*request, msgID, dontDecode, responseDelegate, param);
    }(std::move(request), msgID, dontDecode, std::move(responseDelegate), std::move(param));
}

void HttpClient::Deliver(const engine::HttpRequest& request, int msgID, bool dontDecode,
                         const ResponseDelegate& responseDelegate, const Param& param) {
    if (!responseDelegate) return;
    if (request.error()) {
        responseDelegate(1, msgID, *request.error(), dontDecode, param);
    } else {
        responseDelegate(0, msgID, request.text(), dontDecode, param);
    }
}

}  // namespace client
