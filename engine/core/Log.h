#pragma once

#include <string_view>

namespace engine {

// Engine-internal diagnostics, routed to the console.
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace engine
