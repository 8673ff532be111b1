/*
 * Prints messages with a severity prefix, info to stdout and the rest to stderr; the explicit
 * length allows text without a terminator.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void LogInfo(std::string_view text) {
    std::fprintf(stdout, "[I] %.*s\n", int(text.size()), text.data());
}
void LogWarning(std::string_view text) {
    std::fprintf(stderr, "[W] %.*s\n", int(text.size()), text.data());
}
void LogError(std::string_view text) {
    std::fprintf(stderr, "[E] %.*s\n", int(text.size()), text.data());
}

}  // namespace engine
