/*
 * Connects a piece of UI to Lua functions whose names start with the module's name. The open,
 * close and widget event functions are looked up at creation and kept, while the init and destroy
 * functions are looked up at the moment of the call. Opening and closing follow the enabled state
 * once the first start has passed. The resource getters go through resUtility and give null
 * without it.
 */
#include "client/ui/UIMod.h"

#include <typeinfo>

#include "client/resources/ResModuleUtility.h"
#include "client/scripting/LuaLookup.h"
#include "client/ui/UISystem.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/lua/Lua.h"

namespace client {

void UIMod::OnCreate() {
    // Has to come first, since the function names below are built from uiName; a name already set
    // is kept.
    if (uiName.empty()) uiName = ResModuleUtility::ModuleNameOf(sceneObject()->name());
    _onEvent = LuaLookup::Find("UIMain.OnEvent");
    // Screens report through the functions shared by all screens instead.
    if (typeid(*this) != typeid(UISystem)) {
        // typeid compares the exact type, so a class derived from UISystem still gets its own
        // pair.
        _onOpen = LuaLookup::Find(uiName + ".OnOpen");
        _onClose = LuaLookup::Find(uiName + ".OnClose");
    }
    if (!resUtility) resUtility = GetComponent<ResModuleUtility>();
    LuaLookup::CallLogged(LuaLookup::Find(uiName + ".OnInit"), sceneObject());
}

void UIMod::OnStart() {
    // From here on, enabling and disabling report to the scripts.
    _isFirst = false;
    OnOpen();
}

// The first enabling is covered by the first frame; changes before it report nothing.
void UIMod::OnEnable() {
    if (!_isFirst) OnOpen();
}

void UIMod::OnDisable() {
    if (!_isFirst) OnClose();
}

void UIMod::OnDestroy() {
    // An enable or disable that arrives after this reports nothing.
    _isFirst = true;
    LuaLookup::CallLogged(LuaLookup::Find(uiName + ".OnDestroy"), sceneObject());
}

void UIMod::OnOpen() {
    LuaLookup::CallLogged(_onOpen, sceneObject());
}

void UIMod::OnClose() {
    LuaLookup::CallLogged(_onClose, sceneObject());
}

bool UIMod::InputValid() {
    return multiTouchEnabled || engine::Input::touchCount() < 2;
}

void UIMod::OnEvent(int eventID, int controlID, const UIEventValue& value) {
    if (!enableUIEvent) return;
    LuaLookup::CallLogged(_onEvent, uiName, eventID, controlID, value, sceneObject());
}

engine::Texture2D* UIMod::GetTexture(const std::string& reskeyname, bool isTry) {
    return resUtility ? resUtility->LoadTexture(reskeyname, isTry) : nullptr;
}

engine::Object* UIMod::GetObject(const std::string& reskeyname, bool isTry) {
    return resUtility ? resUtility->LoadObject(reskeyname, isTry) : nullptr;
}

engine::Sprite* UIMod::GetSprite(const std::string& resName, bool isTry) {
    return resUtility ? resUtility->LoadSprite(resName, isTry) : nullptr;
}

engine::Object* UIMod::GetPrefab(const std::string& resName, bool instantiate, bool isTry) {
    return resUtility ? resUtility->LoadPrefab(resName, instantiate, isTry) : nullptr;
}

engine::Material* UIMod::GetMaterial(const std::string& resName, bool isTry) {
    return resUtility ? resUtility->LoadMaterial(resName, isTry) : nullptr;
}

}  // namespace client
