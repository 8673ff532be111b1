#include "engine/reflect/Module.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reflect/Description.h"

namespace engine::reflect {

namespace {

std::vector<Module>& Installed() {
    static std::vector<Module> modules;
    return modules;
}

template <class Chosen>
void Open(lua::LuaState& vm, Chosen chosen) {
    Replay replay(vm);
    for (const auto& description : Descriptions::All()) {
        if (description->module().empty() || chosen(description->module()))
            replay.Bind(*description);
    }
    for (const Module& module : Installed()) {
        if (module.script && chosen(module.name)) module.script(vm);
    }
}

}  // namespace

void Install(const Module& module) {
    auto& installed = Installed();
    auto same = std::find_if(installed.begin(), installed.end(),
                             [&](const Module& m) { return m.name == module.name; });
    if (same == installed.end())
        installed.push_back(module);
    else
        *same = module;
    if (!module.describe) return;
    // Descriptions made meanwhile belong to the module, even when one throws.
    struct Attribution {
        explicit Attribution(std::string_view name) { Descriptions::SetCurrentModule(name); }
        ~Attribution() { Descriptions::SetCurrentModule({}); }
    } attribution(module.name);
    module.describe();
}

void Install(std::span<const Module> modules) {
    for (const Module& module : modules) Install(module);
}

void BuildScenes(SceneManager& scenes) {
    for (const Module& module : Installed()) {
        if (module.scenes) module.scenes(scenes);
    }
}

void OpenScripts(lua::LuaState& vm) {
    Open(vm, [](std::string_view) { return true; });
}

void OpenScripts(lua::LuaState& vm, std::initializer_list<std::string_view> modules) {
    Open(vm, [modules](std::string_view name) {
        return std::find(modules.begin(), modules.end(), name) != modules.end();
    });
}

}  // namespace engine::reflect
