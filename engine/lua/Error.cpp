/*
 * Gives a Lua error a what() text of message, newline and traceback, or the message alone when the
 * traceback is empty.
 */
#include "engine/lua/Error.h"

namespace engine::lua {

namespace {
std::string Joined(const std::string& message, const std::string& traceback) {
    if (traceback.empty()) return message;
    return message + "\n" + traceback;
}
}  // namespace

// The base is initialised before the members, so Joined reads both strings before they are moved.
LuaError::LuaError(std::string message, std::string traceback)
    : Error(Joined(message, traceback)),
      message_(std::move(message)),
      traceback_(std::move(traceback)) {}

}  // namespace engine::lua
