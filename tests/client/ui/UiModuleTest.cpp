// The UI module's script view: enumerations and records reachable both under
// their outer class and as the globals older scripts use.

#include <gtest/gtest.h>

#include "engine/lua/Lua.h"
#include "engine/reflect/Module.h"

namespace client {
namespace {

TEST(UiModuleTest, RedDotEnumsAndRecordsLiveUnderUIModRedAndAsGlobals) {
    engine::lua::LuaState vm;
    engine::reflect::OpenScripts(vm);
    const char* const checks[] = {
        "UIModRed.ShowType.SHOW_NUM == 1",
        "UIModRed.RefreshType.REFRESH_OPEN == 2",
        "UIModRed.ListenStruct == ListenStruct",
        "UIModRed.ListenStruct.New().key == 0",
        "ShowType.SHOW_NORMAL == 0",
        "RefreshType.REFRESH_MANUAL == 1",
        "UIEVENT.UIBUTTON_CLICK == 10",
        "UIEVENT.UIDROPDOWN_ONVALUECHANGED == 221",
    };
    for (const char* check : checks)
        EXPECT_TRUE(vm.Load(std::string("return ") + check, "test").Call<bool>()) << check;
}

}  // namespace
}  // namespace client
