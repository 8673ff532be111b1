/*
 * Finds an address for a URL's host while the caller keeps control of how long it waits. Start
 * extracts the host and settles missing or numeric hosts on the calling thread; other names go to
 * a detached thread that runs the blocking resolver. Both sides meet in a shared State, where
 * Finish stores the outcome under the mutex and Wait copies it out.
 */
#include "engine/net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {

// Owned jointly by the lookup and its thread, so either may end first. The mutex guards result.
struct HostLookup::State {
    std::mutex mutex;
    std::condition_variable answered;
    Result result;

    void Finish(std::string address, std::optional<std::string> error) {
        {
            std::lock_guard lock(mutex);
            result = {true, std::move(address), std::move(error)};
        }
        // Notifies after the lock is released, so a woken waiter can take the mutex at once.
        answered.notify_all();
    }
};

namespace {

bool IsNumeric(const std::string& host) {
    // Sized for IPv6's 16 bytes, which also holds IPv4's 4.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Returns the address or throws the reason.
std::string Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0 || !found) {
        throw std::runtime_error("cannot resolve " + host + ": " + gai_strerror(code));
    }
    char text[INET6_ADDRSTRLEN] = {};
    const void* address =
        found->ai_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
            : &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    const bool named = inet_ntop(found->ai_family, address, text, sizeof text) != nullptr;
    // The address pointer leads into this list, so it is freed only after inet_ntop has read it.
    freeaddrinfo(found);
    if (!named) throw std::runtime_error("cannot resolve " + host);
    return text;
}

}  // namespace

std::optional<std::string> HostLookup::HostOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = rest.substr(1, close - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    if (host.empty()) return std::nullopt;
    return std::string(host);
}

std::shared_ptr<HostLookup> HostLookup::Start(std::string_view url) {
    auto lookup = std::shared_ptr<HostLookup>(new HostLookup());
    lookup->state_ = std::make_shared<State>();
    const auto host = HostOf(url);
    if (!host) {
        lookup->state_->Finish({}, "no host in \"" + std::string(url) + "\"");
    } else if (IsNumeric(*host)) {
        lookup->state_->Finish(*host, std::nullopt);
    } else {
        // Detached: a slow resolver keeps only its own state alive, never the caller.
        std::thread([state = lookup->state_, host = *host] {
            try {
                state->Finish(Resolve(host), std::nullopt);
            } catch (const std::exception& e) {
                state->Finish({}, e.what());
            }
        }).detach();
    }
    return lookup;
}

HostLookup::Result HostLookup::Wait(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    // Testing done covers an answer that came before the wait and spurious wake-ups; on a time-out
    // the copy still has done false.
    state_->answered.wait_for(lock, limit, [&] { return state_->result.done; });
    return state_->result;
}

}  // namespace engine
