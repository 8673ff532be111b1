#include "client/ui/UISystem.h"

#include "client/scripting/LuaLookup.h"
#include "engine/lua/Lua.h"

namespace client {

void UISystem::OnCreate() {
    UIMod::OnCreate();
    if (!blurParent) blurParent = node();
    if (_onHide) return;
    _onHide = LuaLookup::Find("UIMain.OnHide");
    _onShow = LuaLookup::Find("UIMain.OnShow");
    _onOpen = LuaLookup::Find("UIMain.OnOpen");
    _onClose = LuaLookup::Find("UIMain.OnClose");
}

void UISystem::OnStart() {
    // The module's own first-frame step; its per-name open function is unset for a screen.
    _isFirst = false;
    UIMod::OnOpen();
    if (_openState == kOpening) OnOpenFin();
}

void UISystem::OnOpen() {
    if (_openState == kOpen) return;
    _openState = kOpening;
    if (!isFirst()) OnOpenFin();
}

void UISystem::OnOpenFin() {
    _openState = kOpen;
    LuaLookup::CallLogged(_onOpen, uiName, sceneObject());
}

void UISystem::OnClose() {
    if (_openState == kClosed) return;
    _openState = kClosed;
    LuaLookup::CallLogged(_onClose, uiName, sceneObject());
}

void UISystem::OnHide() {
    LuaLookup::CallLogged(_onHide, uiName, sceneObject());
}

void UISystem::OnShow() {
    LuaLookup::CallLogged(_onShow, uiName, sceneObject());
}

void UISystem::Clear() {
    _onHide.Release();
    _onShow.Release();
    _onOpen.Release();
    _onClose.Release();
}

}  // namespace client
