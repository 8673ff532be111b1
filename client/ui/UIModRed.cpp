/*
 * Resolves the check functions named in the listen list before the base class runs the scripts'
 * OnInit.
 */
#include "client/ui/UIModRed.h"

#include "client/scripting/LuaLookup.h"

namespace client {

void UIModRed::OnCreate() {
    for (ListenStruct& listen : listenList) {
        if (!listen.checkFuncName.empty()) {
            listen.checkFunc = LuaLookup::Find(listen.checkFuncName);
        }
    }
    UIMod::OnCreate();
}

}  // namespace client
