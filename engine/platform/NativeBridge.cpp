#include "engine/platform/NativeBridge.h"

#include <algorithm>

#include "engine/base/LockedState.h"
#include "engine/platform/DesktopNativeBridge.h"

namespace engine {

struct NativeBridge::Listeners {
    struct Entry {
        std::string target;
        std::uint64_t id = 0;
        Receiver receiver;
    };
    // Holds at most one entry for each target, because Listen erases the old one before adding.
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
};

namespace {

LockedState<std::shared_ptr<NativeBridge>>& Installed() {
    static LockedState<std::shared_ptr<NativeBridge>> bridge;
    return bridge;
}

}  // namespace

Subscription NativeBridge::Listen(const std::string& target, Receiver receiver) {
    if (!listeners_) listeners_ = std::make_shared<Listeners>();
    auto& entries = listeners_->entries;
    std::erase_if(entries, [&](const auto& e) { return e.target == target; });
    // Ids are not reused within a bridge. When a replaced subscription ends late, its id matches
    // nothing and the newer receiver for that target stays.
    const std::uint64_t id = listeners_->nextId++;
    entries.push_back({target, id, std::move(receiver)});
    return Subscription([weak = std::weak_ptr(listeners_), id] {
        if (auto listeners = weak.lock()) {
            std::erase_if(listeners->entries, [id](const auto& e) { return e.id == id; });
        }
    });
}

std::function<void()> NativeBridge::Delivery(std::string target, std::string method,
                                             std::string value) {
    if (!listeners_) listeners_ = std::make_shared<Listeners>();
    return [weak = std::weak_ptr(listeners_), target = std::move(target),
            method = std::move(method), value = std::move(value)] {
        const auto listeners = weak.lock();
        if (!listeners) return;
        // Looked up at delivery, so a receiver registered after the answer was packed still gets
        // it.
        const auto it = std::find_if(listeners->entries.begin(), listeners->entries.end(),
                                     [&](const auto& e) { return e.target == target; });
        if (it == listeners->entries.end()) return;
        // A copy: the receiver may end its own subscription.
        const Receiver receiver = it->receiver;
        receiver(method, value);
    };
}

std::shared_ptr<NativeBridge> NativeBridge::Current() {
    return Installed().With([](std::shared_ptr<NativeBridge>& bridge) {
        if (!bridge) bridge = std::make_shared<DesktopNativeBridge>();
        return bridge;
    });
}

void NativeBridge::Install(std::shared_ptr<NativeBridge> bridge) {
    Installed().With(
        [&](std::shared_ptr<NativeBridge>& installed) { installed = std::move(bridge); });
}

}  // namespace engine
