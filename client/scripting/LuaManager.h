#pragma once

#include <string>
#include <string_view>

#include "client/startup/Manager.h"
#include "engine/lua/Reference.h"

namespace client {

// Hosts the Lua virtual machine. Still empty: no machine, no scripts.
class LuaManager : public Manager<LuaManager> {
  public:
    std::string_view TypeName() const override { return "LuaManager"; }
    void Init();
    void Call(const std::string& func);
    // The function named by a dotted global path; empty when missing (logged
    // as "Lua function {0} not exists" when beLogMiss) or when there is no machine.
    engine::lua::LuaFunction GetFunction(const std::string& func, bool beLogMiss);
    void LuaEventInit();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
