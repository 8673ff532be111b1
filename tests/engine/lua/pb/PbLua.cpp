/*
 * Builds the Lua environment the pb tests run in and turns Lua errors into C++ ones. The
 * constructor opens a state, registers pb for require and runs the prelude, which loads the
 * fixture types and defines global helpers; a failure there throws. Chunks passed to run then
 * share that state, so globals and loaded types persist from one call to the next.
 */
#include "PbLua.h"

#include <stdexcept>

#include <lua.hpp>

#include "engine/lua/pb/Pb.h"

namespace engine::pb::test {

namespace {

// The helpers are globals because later chunks are compiled separately and cannot see the
// prelude's locals; fixtures stays reachable through the functions that capture it. The extra
// parentheses in hex and unhex drop gsub's second result, the match count, which would otherwise
// become an extra argument.
const char* const kPrelude = R"lua(
local fixtures = ...
pb = require "pb"

function readfile(name)
  local f = assert(io.open(fixtures .. name, "rb"))
  local s = f:read("*a")
  f:close()
  return s
end

assert(pb.load(readfile("types.pb")))
CASES = dofile(fixtures .. "cases.lua")

function case(name)
  for _, c in ipairs(CASES) do
    if c.name == name then return c end
  end
  error("no case " .. name)
end

function hex(s)
  return (s:gsub(".", function(c) return string.format("%02x", c:byte()) end))
end

function unhex(h)
  return (h:gsub("%s", ""):gsub("%x%x", function(x) return string.char(tonumber(x, 16)) end))
end

-- Raises with the path of the first part of `expected` that `actual` lacks.
function contains(actual, expected, path)
  path = path or "value"
  if type(expected) ~= "table" then
    if actual ~= expected then
      error(path .. ": expected " .. tostring(expected) .. ", got " .. tostring(actual), 0)
    end
    return
  end
  if type(actual) ~= "table" then error(path .. ": expected a table, got " .. tostring(actual), 0) end
  for k, v in pairs(expected) do contains(actual[k], v, path .. "." .. tostring(k)) end
end

function keys(t)
  local names = {}
  for k in pairs(t) do names[#names + 1] = tostring(k) end
  table.sort(names)
  return table.concat(names, ",")
end

function expect_error(fragment, f, ...)
  local ok, err = pcall(f, ...)
  if ok then error("no error; expected one containing '" .. fragment .. "'", 2) end
  if not tostring(err):find(fragment, 1, true) then
    error("error '" .. tostring(err) .. "' does not contain '" .. fragment .. "'", 2)
  end
end
)lua";

// Runs as the message handler of lua_pcall, before the stack unwinds, so the failing frames are
// still there to list. Level 1 leaves this handler out of the trace.
int traceback(lua_State* L) {
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

}  // namespace

void PbLua::Close::operator()(lua_State* L) const {
    lua_close(L);
}

PbLua::PbLua() : L_(luaL_newstate()) {
    lua_State* L = L_.get();
    luaL_openlibs(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    // An entry in package.preload lets require find the module without searching for a file.
    lua_pushcfunction(L, luaopen_pb);
    lua_setfield(L, -2, "pb");
    lua_pop(L, 2);
    const std::string fixtures = std::string(GC_SOURCE_DIR) + "/tests/fixtures/pb/";
    lua_pushcfunction(L, traceback);
    if (luaL_loadbuffer(L, kPrelude, std::char_traits<char>::length(kPrelude), "=prelude") != 0)
        throw std::runtime_error(lua_tostring(L, -1));
    lua_pushstring(L, fixtures.c_str());
    // The stack holds the handler, the chunk and its one argument, which puts the handler at -3.
    // If this throws, L_ is already constructed, so the state is still closed.
    if (lua_pcall(L, 1, 0, -3) != 0) throw std::runtime_error(lua_tostring(L, -1));
    lua_pop(L, 1);
}

std::string PbLua::run(const std::string& chunk) {
    lua_State* L = L_.get();
    lua_pushcfunction(L, traceback);
    int status = luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test");
    // A chunk that fails to compile skips the call and keeps its load error, which has no
    // traceback.
    if (status == 0) status = lua_pcall(L, 0, 0, -2);
    // The text is copied before the stack is cleared, since Lua owns the string and may collect it
    // afterwards.
    std::string error = status == 0 ? "" : lua_tostring(L, -1);
    lua_settop(L, 0);
    return error;
}

}  // namespace engine::pb::test
