#pragma once

#include <string>

namespace engine {

// Limits every HTTP transfer of the process starts with.
struct HttpLimits {
    int connectSeconds = 10;  // 0: no limit
    // A transfer that moves no byte for this long fails; 0: no limit.
    int stallSeconds = 30;
    int maxRedirects = 5;  // redirects never lead from https to http
    // PEM file of certificate authorities trusted besides the system's; empty: none.
    std::string caBundle;
};

// Thread-safe; transfers started afterwards use the new limits.
void SetHttpLimits(HttpLimits limits);
HttpLimits CurrentHttpLimits();

}  // namespace engine
