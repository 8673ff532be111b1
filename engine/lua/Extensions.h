#pragma once

namespace engine::lua {

class LuaState;

// Opens the extension modules into the machine's table of loaded modules, in
// this order: "pb", "lpeg", "bit", "socket.core", then "cjson" and
// "cjson.safe". Scripts take them with require.
void OpenExtensions(LuaState& vm);

}  // namespace engine::lua
