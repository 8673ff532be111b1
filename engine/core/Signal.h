/*
 * Lets one object notify many listeners, with each registration lasting as long as the Connection
 * that Connect returns. The Signal keeps the slot list, while a Connection's closure holds only
 * weak pointers, so either side may be destroyed first. Raising walks a copy of the list and
 * checks each entry's live flag, which disconnecting clears before it removes the entry.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Disconnects its listener when it goes out of scope.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
        // A moved-from std::function has an unspecified value, so it is emptied here to keep the
        // old object from disconnecting too.
        other.disconnect_ = nullptr;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::move(other.disconnect_);
            other.disconnect_ = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        // The function is taken out before it runs, so a repeated or nested call finds nothing to
        // do.
        if (disconnect_) std::exchange(disconnect_, nullptr)();
    }

  private:
    std::function<void()> disconnect_;
};

// Main-thread notification list. Listeners may connect or disconnect while it is
// being raised; a listener removed during a raise is not called afterwards.
template <class... Args>
class Signal {
  public:
    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        auto entry = std::make_shared<Entry>(Entry{std::move(fn), true});
        slots_->push_back(entry);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection([weakSlots, weakEntry] {
            auto e = weakEntry.lock();
            // Reaches a raise already in progress, whose snapshot still holds this entry.
            if (e) e->live = false;
            auto s = weakSlots.lock();
            if (!s || !e) return;
            std::erase(*s, e);
        });
    }

    void operator()(Args... args) const {
        // Listeners may change the list while it is walked, so the walk uses a copy, which also
        // keeps a listener's function alive while it disconnects itself.
        auto snapshot = *slots_;
        for (const auto& e : snapshot) {
            if (e->live) e->fn(args...);
        }
    }

    bool empty() const { return slots_->empty(); }

  private:
    struct Entry {
        std::function<void(Args...)> fn;
        bool live;
    };
    using Slots = std::vector<std::shared_ptr<Entry>>;
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
