#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "client/scripting/LuaLookup.h"
#include "client/ui/UIManager.h"
#include "client/ui/UISceneLayout.h"
#include "engine/input/Input.h"
#include "engine/lua/Lua.h"
#include "engine/reflect/Module.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {

// Scripts that record every "UIMain.*" call as "<function> <module name>"
// (events also with their code, control id, value and object name).
inline constexpr const char* kRecorderScript = R"(
calls = {}
function record(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        parts[#parts + 1] = type(v) == 'userdata' and v.name or tostring(v)
    end
    calls[#calls + 1] = table.concat(parts, ' ')
end
UIMain = {}
for _, name in ipairs({'OnOpen', 'OnClose', 'OnHide', 'OnShow'}) do
    UIMain[name] = function(uiName, object) record(name, uiName) end
end
function UIMain.OnEvent(uiName, id, control, value, object)
    record('OnEvent', uiName, id, control, value, object)
end
)";

// A bundle-mode run whose module templates are added by the test, a machine
// with the recording scripts in place of LuaManager's, and optionally the
// start scene's UI layout with a UIManager.
class UIFixture : public ResourceFixture {
  protected:
    UIFixture() {
        app::InstallHostModules();
        engine::reflect::OpenScripts(vm);
        LuaLookup::UseMachine(&vm);
        vm.DoString(kRecorderScript, "recorder");
        bundles.Add("res_shader", "UI-Default", "", engine::AssetKind::Shader,
                    R"({"name": "UI/Default"})");
    }
    ~UIFixture() override {
        player.scenes().UnloadAll();
        UISystem::Clear();
        LuaLookup::UseMachine(nullptr);
        engine::Input::Reset();
    }

    // A module template under key: a handle and a UISystem with the given
    // fields (JSON members), its root named rootName (the key by default).
    void AddModule(const std::string& key, const std::string& fields = "",
                   const std::string& rootName = "") {
        AddTemplate(
            key,
            R"({"type": "ResModuleUtility"}, {"type": "UISystem", "fields": {)" + fields + "}}",
            rootName);
    }

    // A template under key whose root carries the given component entries.
    void AddTemplate(const std::string& key, const std::string& components,
                     const std::string& rootName = "") {
        std::string bundle = "ui_" + key;
        std::transform(bundle.begin(), bundle.end(), bundle.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const std::string path = "Assets/UI/" + key + "/" + key + ".prefab";
        bundles.Add(bundle, key, path, engine::AssetKind::Template,
                    R"({"format": "template", "version": 1, "root": {"name": ")" +
                        (rootName.empty() ? key : rootName) +
                        R"(", "node": {"type": "RectNode"}, "components": [)" + components + "]}}");
        prefabs.push_back({key, path, bundle});
    }

    // Writes the bundles and maps, then builds the UI and its manager.
    void StartUI() {
        bundles.Map("resmap_prefab", prefabs);
        bundles.Map("resmap_sprite", {});
        bundles.Map("resmap_obj", {});
        Write();
        manager->OnInit();
        UISceneLayout::Build();
        ui = host->AddComponent<UIManager>();
        console.Clear();
    }

    // The recorded calls since the last look.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        engine::lua::LuaTable calls = vm.GetTable("calls");
        for (size_t i = 1; i <= calls.Length(); ++i) out.push_back(calls.Get<std::string>(i));
        vm.DoString("calls = {}", "reset");
        return out;
    }

    std::vector<std::string> Warnings() const { return console.texts(engine::LogLevel::Warning); }

    engine::lua::LuaState vm;
    std::vector<std::vector<std::string>> prefabs;
    UIManager* ui = nullptr;
};

}  // namespace client::testing
