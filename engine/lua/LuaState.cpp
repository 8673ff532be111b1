/*
 * Owns a Lua machine from creation to close and offers protected entry points into it. The
 * constructor builds the state, the binding layer's VmState and the core types in that order.
 * Lookups go through PushResolved, which runs ResolvePath protected and leaves one value that the
 * caller turns into a reference and pops. life_ is shared with the binding layer; clearing its L
 * is what makes references inert, and its nativeDepth blocks closing while a call is running.
 * After Dispose the lookups return empty results.
 */
#include "engine/lua/LuaState.h"

#include <cstdio>
#include <stdexcept>

#include "engine/lua/Bind.h"
#include "engine/lua/detail/VmState.h"

namespace engine::lua {

void RegisterCoreTypes(LuaState& vm);

namespace {

// (path): walks the dotted path from the globals; nil when a part before the
// last is not a table. Runs protected: __index metamethods may fail.
int ResolvePath(lua_State* L) {
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    std::string_view rest(text, size);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    while (true) {
        // For "Network.Response" the first pass takes "Network" and the second the rest, where no
        // dot is found. An empty part, as in "a..b" or an empty path, gives nil.
        auto dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        if (part.empty() || !lua_istable(L, -1)) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_gettable(L, -2);
        // Drops the parent table, so one value is left on top for the next pass or as the result.
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return 1;
        rest.remove_prefix(dot + 1);
    }
}

// A C function so that it can run under ProtectedCall: finalisers run by the collection may raise
// errors.
int FullCollection(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

void LuaState::Closer::operator()(lua_State* L) const {
    lua_close(L);
}

LuaState::LuaState() : life_(std::make_shared<detail::VmLife>()), L_(luaL_newstate()) {
    if (!L_) throw Error("cannot create a Lua state");
    lua_State* L = L_.get();
    lua_atpanic(L, Panic);
    luaL_openlibs(L);
    // Set before VmState and the registrations, which work on the live machine.
    life_->L = L;
    vm_ = std::make_unique<detail::VmState>(L, life_);
    RegisterCoreTypes(*this);
    detail::InstallHandler(L, *life_);
}

LuaState::~LuaState() {
    if (L_ && life_->nativeDepth > 0) {
        // Closing under a running call would free the stack it runs on: the
        // references go inert and the machine is left to the process.
        std::fprintf(stderr, "Lua machine destroyed inside a call into it; it is not closed\n");
        life_->L = nullptr;
        (void)L_.release();
        return;
    }
    Dispose();
}

bool LuaState::insideCall() const {
    return L_ && life_->nativeDepth > 0;
}

void LuaState::ClearStack() {
    if (L_) detail::InstallHandler(L_.get(), *life_);
}

void LuaState::Dispose() {
    if (!L_) return;
    if (life_->nativeDepth > 0)
        throw std::logic_error("a Lua machine cannot be disposed from inside a call into it");
    // References go inert first: finalisers run during close and must not
    // reach back into a closing machine.
    life_->L = nullptr;
    // reset() clears L_ before lua_close runs, so a finaliser that asks finds the machine closed.
    // vm_ goes after it, since bound closures hold plain pointers to records it keeps.
    L_.reset();
    vm_.reset();
}

int LuaState::Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    std::string text = message ? message : "(error object is not a string)";
    std::fprintf(stderr, "Lua panic: %s\n", text.c_str());
    std::fflush(stderr);
    // Returning from a panic handler would make Lua exit the process; throwing hands control back
    // to native code.
    throw LuaPanic("Lua panic: " + text);
}

void LuaState::DoString(std::string_view code, std::string_view chunkName) {
    Load(code, chunkName).Call();
}

LuaFunction LuaState::Load(std::string_view code, std::string_view chunkName) {
    if (!L_) return {};
    lua_State* L = L_.get();
    // The '@' makes Lua treat the name as a file name, so messages begin "LuaTasks:3:" rather than
    // quoting the source as a string.
    std::string name(1, '@');
    name.append(chunkName);
    if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != 0) {
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        // Nothing has run yet when compilation fails, so there is no traceback to give.
        throw LuaError(std::move(message), {});
    }
    LuaFunction chunk(detail::MakeRef(L, -1));
    lua_pop(L, 1);
    return chunk;
}

// Needs an open machine; callers check L_ first and pop the pushed value, whatever its type.
int LuaState::PushResolved(std::string_view dottedName) const {
    lua_State* L = L_.get();
    lua_pushcfunction(L, ResolvePath);
    lua_pushlstring(L, dottedName.data(), dottedName.size());
    detail::ProtectedCall(L, life_->traceback, 1, 1);
    return lua_type(L, -1);
}

LuaFunction LuaState::GetFunction(std::string_view dottedName) const {
    if (!L_) return {};
    LuaFunction function;
    if (PushResolved(dottedName) == LUA_TFUNCTION)
        function = LuaFunction(detail::MakeRef(L_.get(), -1));
    lua_pop(L_.get(), 1);
    return function;
}

LuaTable LuaState::GetTable(std::string_view dottedName) const {
    if (!L_) return {};
    LuaTable table;
    if (PushResolved(dottedName) == LUA_TTABLE) table = LuaTable(detail::MakeRef(L_.get(), -1));
    lua_pop(L_.get(), 1);
    return table;
}

LuaValue LuaState::GetValue(std::string_view dottedName) const {
    if (!L_) return {};
    PushResolved(dottedName);
    LuaValue value(detail::MakeRef(L_.get(), -1));
    lua_pop(L_.get(), 1);
    return value;
}

LuaTable LuaState::Globals() const {
    if (!L_) return {};
    // The globals are reached by a pseudo-index, so nothing is pushed and nothing needs popping.
    return LuaTable(detail::MakeRef(L_.get(), LUA_GLOBALSINDEX));
}

std::size_t LuaState::MemoryBytes() const {
    if (!L_) return 0;
    lua_State* L = L_.get();
    // Lua reports whole kilobytes and the remainder separately: 300 and 512 give 300 * 1024 + 512
    // = 307712 bytes.
    return static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

void LuaState::CollectGarbage() {
    if (!L_) return;
    lua_State* L = L_.get();
    lua_pushcfunction(L, FullCollection);
    detail::ProtectedCall(L, life_->traceback, 0, 0);
}

}  // namespace engine::lua
