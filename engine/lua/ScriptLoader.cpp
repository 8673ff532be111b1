#include "engine/lua/ScriptLoader.h"

#include <functional>

#include "engine/lua/LuaState.h"
#include "engine/lua/StackRef.h"

namespace engine::lua {

namespace {

// Chunk names carry the extension once, so tracebacks read "logic/Main.lua:3:"
// also for a script required as "utils/Json.lua".
std::string ChunkName(std::string_view name) {
    std::string chunk(name);
    if (!chunk.ends_with(".lua")) chunk += ".lua";
    return chunk;
}

LuaFunction Compile(LuaState& vm, ScriptLoader& loader, std::string_view name) {
    std::optional<std::string> code = loader.ReadScript(name);
    if (!code) throw ScriptNotFound(name);
    return vm.Load(*code, ChunkName(name));
}

}  // namespace

ScriptNotFound::ScriptNotFound(std::string_view name)
    : Error("script \"" + std::string(name) + "\" not found") {}

void InstallScriptLoader(LuaState& vm, std::shared_ptr<ScriptLoader> loader) {
    lua_State* L = vm.state();
    if (!L) return;
    // The searcher lives inside the machine it reads for, so the pointer to
    // the machine holds as long as the searcher can be called.
    LuaState* machine = &vm;
    using Searcher = std::function<LuaFunction(std::string)>;
    Searcher searcher = [machine, loader = std::move(loader)](std::string name) {
        return Compile(*machine, *loader, name);
    };
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_createtable(L, 2, 0);
    lua_rawgeti(L, -2, 1);  // the package.preload searcher
    lua_rawseti(L, -2, 1);
    // Named, so that its errors read "require: script ... not found".
    using Record = detail::FunctionRecord<Searcher, LuaFunction, std::string>;
    detail::PushCallable(L, std::make_unique<Record>("", "require", detail::MemberKind::Function,
                                                     std::move(searcher)));
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);
}

void RunScript(LuaState& vm, ScriptLoader& loader, std::string_view name) {
    Compile(vm, loader, name).Call();
}

}  // namespace engine::lua
