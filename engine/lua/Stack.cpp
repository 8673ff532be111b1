/*
 * Formats numbers for conversion errors with up to 14 significant digits.
 */
#include "engine/lua/Stack.h"

#include <cstdio>

namespace engine::lua::detail {

std::string NumberText(lua_Number n) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", n);
    return text;
}

}  // namespace engine::lua::detail
