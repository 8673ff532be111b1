#pragma once

#include <string>
#include <string_view>

#include "client/startup/Manager.h"

namespace client {

// Hosts the Lua virtual machine. Still empty: no machine, no scripts.
class LuaManager : public Manager<LuaManager> {
  public:
    std::string_view TypeName() const override { return "LuaManager"; }
    void Init();
    void Call(const std::string& func);
    void LuaEventInit();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
