#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace client {

// Calls that reached operations still waiting for their real implementation,
// recorded as "<frame> <operation>" while enabled, so tests can check the
// order in which start-up drives the managers. A real implementation drops
// its Record call.
class StubTrace {
  public:
    static void Enable();
    // Off, and forgets what was recorded.
    static void Disable();
    static void Record(std::string_view operation);
    static std::vector<std::string> entries();

  private:
    static inline bool _enabled = false;
    static inline std::vector<std::string> _entries;
};

}  // namespace client
