#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace engine {

// A list of callbacks with RAII registration. Raising holds a recursive lock
// while the callbacks run: a callback may subscribe, unsubscribe or raise
// again on its own thread, and a Subscription ended on another thread waits
// until a running call has returned, so a listener never outlives its owner.
template <typename... Args>
class Listeners {
  public:
    using Callback = std::function<void(Args...)>;

    Subscription Subscribe(Callback callback) {
        auto state = state_;
        std::lock_guard lock(state->mutex);
        const auto id = state->nextId++;
        state->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            auto alive = weak.lock();
            if (!alive) return;
            std::lock_guard relock(alive->mutex);
            std::erase_if(alive->entries, [id](const auto& entry) {
                if (entry->id != id) return false;
                entry->active = false;
                return true;
            });
        });
    }

    void Raise(Args... args) const {
        std::lock_guard lock(state_->mutex);
        const auto snapshot = state_->entries;
        for (const auto& entry : snapshot) {
            if (entry->active) entry->callback(args...);
        }
    }

    std::size_t size() const {
        std::lock_guard lock(state_->mutex);
        return state_->entries.size();
    }

  private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool active;
    };
    struct State {
        std::recursive_mutex mutex;
        std::uint64_t nextId = 1;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
