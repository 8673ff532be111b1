// Decodes arbitrary bytes as two fixed message types: one proto3 message
// reaching every feature, one proto2 message with defaults and a group. The
// bytes are decoded in libFuzzer's own buffer, whose exact size lets ASan see
// any read past the input (a Lua string copy would hide it behind its
// terminator). Whatever decodes must encode again, and decoding that encoding
// must give the same message: decode(encode(decode(x))) == decode(x).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Pb.h"

namespace {

const char* const kTypes[] = {"pbtest.Everything", "pbtest2.Defaults"};

// Returns a function(type, decoded) that re-encodes and compares, raising an
// error on any difference. Values are compared as scripts read them, so a zero
// written explicitly equals the default a metatable gives.
const char* const kRoundTrip = R"lua(
local pb = ...
local function same(a, b)
  if a == b then return true end
  if type(a) == "number" and type(b) == "number" then return a ~= a and b ~= b end
  if type(a) ~= "table" or type(b) ~= "table" or getmetatable(a) ~= getmetatable(b) then
    return false
  end
  for k, v in pairs(a) do if not same(v, b[k]) then return false end end
  for k, v in pairs(b) do if not same(a[k], v) then return false end end
  return true
end
return function(type, decoded)
  local ok, bytes = pcall(pb.encode, type, decoded)
  if not ok then
    -- decode leaves a proto2 required field absent when the wire lacks it
    if bytes:find("missing required field", 1, true) then return end
    error(bytes)
  end
  local again = assert(pb.decode(type, bytes))
  if not same(decoded, again) then error("decode(encode(decode(x))) differs") end
end
)lua";

// Weak: present when a sanitizer with leak checking is linked in.
extern "C" void __lsan_ignore_object(const void* block) __attribute__((weak));

// The Lua heap on malloc, every block a root for the leak checker. The
// schema's memory hangs off a Lua userdata, and LuaJIT's tagged references
// hide Lua's blocks from it: without this, a schema table growing during an
// input (a deeper message than any before) reads as a leak. Memory lost
// outside the Lua heap is still found; the harness frees everything at exit.
void* LuaHeap(void*, void* block, size_t, size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* moved = std::realloc(block, size);
    if (moved && __lsan_ignore_object) __lsan_ignore_object(moved);
    return moved;
}

class Harness {
  public:
    Harness() : L_(lua_newstate(LuaHeap, nullptr)) {
        if (!L_) std::abort();
        luaL_openlibs(L_);
        lua_pushcfunction(L_, luaopen_pb);
        lua_call(L_, 0, 1);
        const int pb = lua_gettop(L_);
        std::ifstream file(GC_SOURCE_DIR "/tests/fixtures/pb/types.pb", std::ios::binary);
        std::string set((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        lua_getfield(L_, pb, "load");
        lua_pushlstring(L_, set.data(), set.size());
        lua_call(L_, 1, 1);
        if (!lua_toboolean(L_, -1)) std::abort();
        if (luaL_loadstring(L_, kRoundTrip) != 0) std::abort();
        lua_pushvalue(L_, pb);
        lua_call(L_, 1, 1);
        lua_setfield(L_, LUA_REGISTRYINDEX, "fuzz.pb.roundtrip");
        lua_settop(L_, 0);
    }
    ~Harness() { lua_close(L_); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void run(const char* data, size_t size) {
        for (const char* type : kTypes) {
            if (engine::pb::decodeView(L_, type, {data, size}) != 1) {
                if (!lua_isnil(L_, -2) || !lua_isstring(L_, -1)) std::abort();
                lua_settop(L_, 0);
                continue;
            }
            if (!lua_istable(L_, -1)) std::abort();
            lua_getfield(L_, LUA_REGISTRYINDEX, "fuzz.pb.roundtrip");
            lua_pushstring(L_, type);
            lua_pushvalue(L_, -3);
            if (lua_pcall(L_, 2, 0, 0) != 0) {
                std::fprintf(stderr, "%s: %s\n", type, lua_tostring(L_, -1));
                std::abort();
            }
            lua_settop(L_, 0);
        }
    }

  private:
    lua_State* L_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.run(reinterpret_cast<const char*>(data), size);
    return 0;
}
