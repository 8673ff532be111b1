#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/ui/UIMod.h"

namespace client {

enum class ShowType : int { SHOW_NORMAL = 0, SHOW_NUM = 1 };
enum class RefreshType : int { REFRESH_AUTO = 0, REFRESH_MANUAL = 1, REFRESH_OPEN = 2 };

// One condition a notification marker listens to; the scripts decide what it means.
struct ListenStruct {
    RefreshType refType = RefreshType::REFRESH_AUTO;
    int key = 0;
    std::string checkFuncName;
    engine::lua::LuaFunction checkFunc;
};

// A module with notification markers whose check functions it resolves in
// Lua when it is created; showing and refreshing them is the scripts' business.
class UIModRed : public UIMod {
  public:
    std::string_view TypeName() const override { return "UIModRed"; }

    ShowType type = ShowType::SHOW_NORMAL;
    std::vector<ListenStruct> listenList;

  protected:
    void OnCreate() override;
};

}  // namespace client
