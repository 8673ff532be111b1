#include "engine/platform/MainThread.h"

#include <cstdint>

#include "engine/base/LockedState.h"

namespace engine {

namespace {
struct Installed {
    MainThread::Poster poster;
    std::uint64_t id = 0;
};

LockedState<Installed>& installed() {
    static LockedState<Installed> state;
    return state;
}
}  // namespace

Subscription MainThread::InstallPoster(Poster poster) {
    const auto id = installed().With([&](Installed& s) {
        s.poster = std::move(poster);
        return ++s.id;
    });
    return Subscription([id] {
        installed().With([id](Installed& s) {
            // A poster installed later stays.
            if (s.id == id) s.poster = {};
        });
    });
}

bool MainThread::Post(Work work) {
    return installed().With([&](Installed& s) {
        if (!s.poster) return false;
        s.poster(std::move(work));
        return true;
    });
}

}  // namespace engine
