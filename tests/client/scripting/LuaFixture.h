#pragma once

#include <string>

#include "client/scripting/LuaManager.h"
#include "client/sdk/ZuSDKHelper.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/SystemInfo.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {

// A LuaManager next to a ResourceManager and the SDK helper, with scripts
// written as plain files of a source tree (resource mode 0) or into script
// bundles (any other mode). The binding layer's start-up script defines the
// three beats, counting their calls.
class LuaFixture : public ResourceFixture {
  protected:
    static constexpr const char* kSupport = R"(
beats = { update = 0, late = 0, fixed = 0 }
function UpdateBeat(dt, unscaled) beats.update = beats.update + 1; beats.dt = dt end
function LateUpdateBeat() beats.late = beats.late + 1 end
function FixedUpdateBeat(step) beats.fixed = beats.fixed + 1; beats.step = step end
)";

    LuaFixture() {
        AppConst::resourceMode = 0;
        engine::Directories::SetApplicationDataDir(dir.str() + "/source");
        sdk = host->AddComponent<ZuSDKHelper>();
    }

    // A plain file below the application data directory.
    void Source(const std::string& relative, const std::string& code) {
        dir.Write("source/" + relative, code);
    }
    // A script of a script bundle, in the layout the content build writes.
    void Script(const std::string& bundle, const std::string& file, const std::string& code) {
        bundles.Add(bundle, file, "Assets/Lua/" + file, engine::AssetKind::Text, code);
    }
    void UsePointerSize(int bytes) {
        engine::DeviceProfile profile;
        profile.pointerSize = bytes;
        engine::SystemInfo::Init(profile);
    }

    // Adds the LuaManager and runs Init with main as "logic/Main" and support
    // as the binding layer's start-up script.
    LuaManager& Start(const std::string& main, const std::string& support = kSupport) {
        if (AppConst::resourceMode == 0) {
            Source("ToLua/tolua.lua", support);
            Source("Lua/logic/Main.lua", main);
        } else {
            const std::string cpu = engine::SystemInfo::pointerSize() == 8 ? "64_" : "32_";
            Script("lua_" + cpu + "tolua", "tolua.lua.bytes", support);
            Script("lua_" + cpu + "logic", "Main.lua.bytes", main);
            Write();
        }
        lua = host->AddComponent<LuaManager>();
        lua->Init();
        return *lua;
    }

    template <class T>
    T Eval(const std::string& expression) {
        return lua->lua()->Load("return " + expression, "test").Call<T>();
    }

    ZuSDKHelper* sdk = nullptr;
    LuaManager* lua = nullptr;
};

}  // namespace client::testing
