#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace engine {
class SceneManager;
}
namespace engine::lua {
class LuaState;
}

namespace engine::reflect {

// What one folder registers: its class descriptions, the scenes it builds by
// name and its script view (global functions and tables that belong to no
// class). Each part may be empty. A folder offers one, from its Module.h.
struct Module {
    std::string_view name;
    void (*describe)() = nullptr;
    void (*scenes)(SceneManager& scenes) = nullptr;
    void (*script)(lua::LuaState& vm) = nullptr;
};

// Makes the module's descriptions (again: a second install refreshes them)
// and remembers it for the machines opened afterwards.
void Install(const Module& module);
void Install(std::span<const Module> modules);

// Registers the scene builders of every installed module.
void BuildScenes(SceneManager& scenes);

// Binds every description (bases and nested records first, in description
// order) into the machine, then runs each installed module's script view.
void OpenScripts(lua::LuaState& vm);
// The same for the named modules only (descriptions made outside a module too).
void OpenScripts(lua::LuaState& vm, std::initializer_list<std::string_view> modules);

}  // namespace engine::reflect
