/*
 * Tells whether a network is reachable, and through which link.
 */
#pragma once

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

}  // namespace engine
