#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/lua/Reference.h"

namespace engine {
class HttpRequest;
}

namespace client {

// Single HTTP requests as per-frame tasks on the main thread. Each operation
// takes everything it needs from its arguments before it returns; the request
// goes out when the task is started, and the callback runs exactly once, on
// the main thread, when the answer (or the failure) is in.
class HttpClient {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Handed back untouched.
    using Param = engine::lua::LuaValue;
    // error 1 with the failure text, or 0 with the body as text.
    using ResponseDelegate = std::function<void(int error, int msgID, const std::string& response,
                                                bool dontDecode, const Param& param)>;

    // GET of url + query from the pairs, with AppConst.httpGetTimeOut (10 s).
    static engine::Task Get(int msgID, const std::string& url, const Pairs& get, bool dontDecode,
                            ResponseDelegate responseDelegate, Param param);
    // POST of the pairs as a URL-encoded form, with AppConst.httpPostTimeOut.
    static engine::Task PostForm(int msgID, const std::string& url, const Pairs& post,
                                 ResponseDelegate responseDelegate, Param param);
    // POST of the JSON text as UTF-8 with "Content-Type: text/json", with
    // AppConst.httpPostTimeOut.
    static engine::Task PostJson(int msgID, const std::string& url, const std::string& json,
                                 ResponseDelegate responseDelegate, Param param);

    // "?k=v&k=v" in the pairs' order, or empty for no pairs. Bytes that would
    // change the query's structure or are not allowed in a URL are
    // percent-encoded; everything else, '%' included, goes unchanged, so text
    // that is already encoded arrives as it was given.
    static std::string Query(const Pairs& get);

  private:
    static engine::Task Complete(std::shared_ptr<engine::HttpRequest> request, int msgID,
                                 bool dontDecode, ResponseDelegate responseDelegate, Param param);
    static void Deliver(const engine::HttpRequest& request, int msgID, bool dontDecode,
                        const ResponseDelegate& responseDelegate, const Param& param);
};

}  // namespace client
