// Decodes arbitrary bytes with pb.decode as two fixed message types: one
// proto3 message reaching every feature, one proto2 message with defaults and
// a group. Whatever decodes must encode again without error.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Pb.h"

namespace {

const char* const kTypes[] = {"pbtest.Everything", "pbtest2.Defaults"};

class Harness {
  public:
    Harness() : L_(luaL_newstate()) {
        lua_pushcfunction(L_, luaopen_pb);
        lua_call(L_, 0, 1);
        lua_setfield(L_, LUA_REGISTRYINDEX, "fuzz.pb");
        std::ifstream file(GC_SOURCE_DIR "/tests/fixtures/pb/types.pb", std::ios::binary);
        std::string set((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        callPb("load", set.data(), set.size(), nullptr);
        if (!lua_toboolean(L_, -2)) std::abort();
        lua_settop(L_, 0);
    }
    ~Harness() { lua_close(L_); }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void run(const char* data, size_t size) {
        for (const char* type : kTypes) {
            callPb("decode", data, size, type);
            if (lua_istable(L_, -2))
                reencode(type, lua_gettop(L_) - 1);
            else if (!lua_isnil(L_, -2) || !lua_isstring(L_, -1))
                std::abort();  // neither a table nor nil and a message
            lua_settop(L_, 0);
        }
    }

  private:
    // pb.<function>([type,] bytes); leaves two results.
    void callPb(const char* function, const char* data, size_t size, const char* type) {
        lua_getfield(L_, LUA_REGISTRYINDEX, "fuzz.pb");
        lua_getfield(L_, -1, function);
        lua_remove(L_, -2);
        int args = 1;
        if (type) {
            lua_pushstring(L_, type);
            ++args;
        }
        lua_pushlstring(L_, data, size);
        lua_call(L_, args, 2);
    }

    void reencode(const char* type, int table) {
        lua_getfield(L_, LUA_REGISTRYINDEX, "fuzz.pb");
        lua_getfield(L_, -1, "encode");
        lua_pushstring(L_, type);
        lua_pushvalue(L_, table);
        // Decoding leaves absent proto2 required fields absent, which encode refuses.
        if (lua_pcall(L_, 2, 1, 0) != 0 &&
            !std::strstr(lua_tostring(L_, -1), "missing required field"))
            std::abort();
    }

    lua_State* L_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.run(reinterpret_cast<const char*>(data), size);
    return 0;
}
