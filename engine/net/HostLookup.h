#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The first address of a URL's host, looked up on a thread of its own so the
// caller decides how long it may wait. Numeric hosts are answered at once.
class HostLookup {
  public:
    struct Result {
        bool done = false;                 // false: still looking after the wait
        std::string address;               // empty unless done without error
        std::optional<std::string> error;  // why there is no address
    };

    static std::shared_ptr<HostLookup> Start(std::string_view url);
    // Waits at most `limit` for the answer.
    Result Wait(std::chrono::milliseconds limit) const;

    // The host part of "scheme://[user@]host[:port][/...]", without brackets
    // around an IPv6 address; none when the URL has no host.
    static std::optional<std::string> HostOf(std::string_view url);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
