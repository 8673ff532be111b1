#pragma once

#include <cstdint>

namespace client {

// The values of NetworkManager::netStatus.
struct NetStatus {
    static constexpr std::int32_t None = 0;               // not logged in; a loss is not repaired
    static constexpr std::int32_t Login = 1;              // logged in (the cache was resent)
    static constexpr std::int32_t OnReconnect = 2;        // a reconnection is in progress
    static constexpr std::int32_t NeedStopReconnect = 3;  // a reconnection has just connected
    static constexpr std::int32_t WaitReconnect = 4;      // reconnected, waiting for the login
    static constexpr std::int32_t WaitToDlgLogin = 5;     // set by the scripts; next frame: None
    static constexpr std::int32_t NeedStopConnect = 6;    // a first connection has just connected
};

struct Protocal {
    static constexpr int CONNECT = -1;  // the event posted when a connection is established
};

}  // namespace client
