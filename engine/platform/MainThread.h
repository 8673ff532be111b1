#pragma once

#include <functional>

#include "engine/base/Subscription.h"

namespace engine {

// Hands work to the main thread from any thread. The frame loop installs the
// poster that queues the work for its next frame; without one the work is dropped.
class MainThread {
  public:
    using Work = std::function<void()>;
    using Poster = std::function<void(Work)>;

    // The latest installed poster wins; ending its Subscription removes it.
    static Subscription InstallPoster(Poster poster);
    // False when no poster is installed.
    static bool Post(Work work);
};

}  // namespace engine
