// The UI framework as the scripts see it.

#include <string>
#include <utility>
#include <vector>

#include "client/cameras/CameraVague.h"
#include "client/rendering/EdgeMask.h"
#include "client/rendering/PostProBloom.h"
#include "client/resources/ResModuleUtility.h"
#include "client/scripting/Bindings.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIManager.h"
#include "client/ui/UIMod.h"
#include "client/ui/UIModRed.h"
#include "client/ui/UISystem.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/lua/Bind.h"

namespace client {

namespace {

using engine::lua::Bind;
using engine::lua::BindEnum;

// An empty tag type built from T. It lets T's constants be bound under T's name without making T
// itself the bound class, so T needs no instances and no constructor.
template <class T>
struct Statics {};

// Pairs each script-side name with its C++ enumerator. The numbers come from the enum, so
// renumbering it needs no change here, while changing a string breaks the scripts that use that
// name. A new enumerator stays unknown to the scripts until it gets a pair here.
void BindEnums(engine::lua::LuaState& vm) {
    BindEnum<UILayer>(vm, "UILayer",
                      {{"FULL", UILayer::FULL},
                       {"POP", UILayer::POP},
                       {"VIDEO", UILayer::VIDEO},
                       {"TOP", UILayer::TOP}});
    BindEnum<UIState>(vm, "UIState",
                      {{"NORMAL", UIState::NORMAL},
                       {"DONTDESTROY", UIState::DONTDESTROY},
                       {"DESTROYONCLOSE", UIState::DESTROYONCLOSE}});
    BindEnum<AutoManageLevel>(vm, "AutoManageLevel",
                              {{"AUTO", AutoManageLevel::AUTO},
                               {"HALF", AutoManageLevel::HALF},
                               {"FREE", AutoManageLevel::FREE}});
    // The spelling is mixed: NORMAL is in capitals, Block and Ignore are not. Lua names are
    // case-sensitive, so scripts must write them just so.
    BindEnum<BackOpt>(
        vm, "BackOpt",
        {{"NORMAL", BackOpt::NORMAL}, {"Block", BackOpt::Block}, {"Ignore", BackOpt::Ignore}});
    // ShowType and RefreshType go with UIModRed but are bound here under names of their own, next
    // to the general UI enums.
    BindEnum<ShowType>(vm, "ShowType",
                       {{"SHOW_NORMAL", ShowType::SHOW_NORMAL}, {"SHOW_NUM", ShowType::SHOW_NUM}});
    BindEnum<RefreshType>(vm, "RefreshType",
                          {{"REFRESH_AUTO", RefreshType::REFRESH_AUTO},
                           {"REFRESH_MANUAL", RefreshType::REFRESH_MANUAL},
                           {"REFRESH_OPEN", RefreshType::REFRESH_OPEN}});
}

// Gives the scripts the event codes as named constants of UIEVENT. The list is kept by hand: a
// code added to UIEVENT is not bound by this function until it has a row here.
void BindEventCodes(engine::lua::LuaState& vm) {
    // Each string repeats its C++ constant letter for letter, odd spellings such as
    // UITYPEWRITER_FINNISH and UICIRCLEVIEW_ITEM_UPDTATE included, so one search finds both the
    // C++ and the script uses. The pair holds an int, so the codes are handed to the binder as
    // plain numbers.
    const std::pair<const char*, int> codes[] = {
        {"UIBUTTON_CLICK", UIEVENT::UIBUTTON_CLICK},
        {"UIBUTTON_PRESS", UIEVENT::UIBUTTON_PRESS},
        {"UITOGGLE_ONVALUECHANGE", UIEVENT::UITOGGLE_ONVALUECHANGE},
        {"UITOGGLE_CLICK", UIEVENT::UITOGGLE_CLICK},
        {"UITOGGLE_PRESS", UIEVENT::UITOGGLE_PRESS},
        {"UISLIDER_DRAG", UIEVENT::UISLIDER_DRAG},
        {"UISLIDER_PRESS", UIEVENT::UISLIDER_PRESS},
        {"UITIMER_TIMERUNOUT", UIEVENT::UITIMER_TIMERUNOUT},
        {"CAMERA_CLICK", UIEVENT::CAMERA_CLICK},
        {"CAMERA_PRESS", UIEVENT::CAMERA_PRESS},
        {"CAMERA_DRAGSTART", UIEVENT::CAMERA_DRAGSTART},
        {"CAMERA_MOVESTART", UIEVENT::CAMERA_MOVESTART},
        {"CAMERA_MOVEEND", UIEVENT::CAMERA_MOVEEND},
        {"UISCROLLVIEW_DRAG", UIEVENT::UISCROLLVIEW_DRAG},
        {"UISCROLLVIEW_ONVALUECHANGE", UIEVENT::UISCROLLVIEW_ONVALUECHANGE},
        {"WRAPCONTENT_ONITEMUPDATE", UIEVENT::WRAPCONTENT_ONITEMUPDATE},
        {"WRAPCONTENT_ONINITDONE", UIEVENT::WRAPCONTENT_ONINITDONE},
        {"UIEVENT_UIWRAPVARCONTENT_ADD", UIEVENT::UIEVENT_UIWRAPVARCONTENT_ADD},
        {"UISCROLLVIEW_ALIGNTOFINISH", UIEVENT::UISCROLLVIEW_ALIGNTOFINISH},
        {"ARCCONTENT_FOCUSON", UIEVENT::ARCCONTENT_FOCUSON},
        {"UIINPUT_SUBMIT", UIEVENT::UIINPUT_SUBMIT},
        {"UIINPUT_VALUECHANGED", UIEVENT::UIINPUT_VALUECHANGED},
        {"UIINPUT_ONENDEDIT", UIEVENT::UIINPUT_ONENDEDIT},
        {"UISCROLLBAR_ONVALUECHANGE", UIEVENT::UISCROLLBAR_ONVALUECHANGE},
        {"UISCROLLBAR_PRESS", UIEVENT::UISCROLLBAR_PRESS},
        {"UIDROP", UIEVENT::UIDROP},
        {"UIDRAG", UIEVENT::UIDRAG},
        {"UIDRAG_ENTER", UIEVENT::UIDRAG_ENTER},
        {"UIDRAG_EXIT", UIEVENT::UIDRAG_EXIT},
        {"DRAGCOMP_CLICK", UIEVENT::DRAGCOMP_CLICK},
        {"DRAGCOMP_DRAG", UIEVENT::DRAGCOMP_DRAG},
        {"DRAGCOMP_PRESS", UIEVENT::DRAGCOMP_PRESS},
        {"DRAGCOMP_ENTER", UIEVENT::DRAGCOMP_ENTER},
        {"DRAGCOMP_EXIT", UIEVENT::DRAGCOMP_EXIT},
        {"UITYPEWRITER_FINNISH", UIEVENT::UITYPEWRITER_FINNISH},
        {"DRAGSENSOR_BEGIN", UIEVENT::DRAGSENSOR_BEGIN},
        {"DRAGSENSOR_ON", UIEVENT::DRAGSENSOR_ON},
        {"DRAGSENSOR_END", UIEVENT::DRAGSENSOR_END},
        {"UILOOPLISTVIEW_ONITEMUPDATE", UIEVENT::UILOOPLISTVIEW_ONITEMUPDATE},
        {"UILOOPLISTVIEW_ONBOTTOMCHANGED", UIEVENT::UILOOPLISTVIEW_ONBOTTOMCHANGED},
        {"UIPAGEVIEW_ONPAGEUPDATE", UIEVENT::UIPAGEVIEW_ONPAGEUPDATE},
        {"UIGESTURE_PINCHSTART", UIEVENT::UIGESTURE_PINCHSTART},
        {"UIGESTURE_PINCH", UIEVENT::UIGESTURE_PINCH},
        {"UIGESTURE_PINCHEND", UIEVENT::UIGESTURE_PINCHEND},
        {"UIGESTURE_DRAGSTART", UIEVENT::UIGESTURE_DRAGSTART},
        {"UIGESTURE_DRAG", UIEVENT::UIGESTURE_DRAG},
        {"UIGESTURE_ENDDRAG", UIEVENT::UIGESTURE_ENDDRAG},
        {"UICIRCLEVIEW_ITEM_UPDTATE", UIEVENT::UICIRCLEVIEW_ITEM_UPDTATE},
        {"UICIRCLEVIEW_SELECTED", UIEVENT::UICIRCLEVIEW_SELECTED},
        {"UIPRESSCOUNTER_PRESS", UIEVENT::UIPRESSCOUNTER_PRESS},
        {"UIPRESSCOUNTER_CLICK", UIEVENT::UIPRESSCOUNTER_CLICK},
        {"RAYCLICK_CLICK", UIEVENT::RAYCLICK_CLICK},
        {"PARABOLICBULLET_ARRIVE", UIEVENT::PARABOLICBULLET_ARRIVE},
        {"SPHEREHIT_HIT", UIEVENT::SPHEREHIT_HIT},
        {"COLLIDER_TRIGGER_ENTER", UIEVENT::COLLIDER_TRIGGER_ENTER},
        {"COLLIDER_TRIGGER_EXIT", UIEVENT::COLLIDER_TRIGGER_EXIT},
        {"UISCROLLVIEWSCALE_ONVALUECHANGE", UIEVENT::UISCROLLVIEWSCALE_ONVALUECHANGE},
        {"UIDROPDOWN_ONVALUECHANGED", UIEVENT::UIDROPDOWN_ONVALUECHANGED},
    };
    // One named binder serves the whole loop, so all the constants land under the single name
    // UIEVENT.
    Bind<Statics<UIEVENT>> bind(vm, "UIEVENT");
    // The first pass, for example, adds UIBUTTON_CLICK with the value of UIEVENT::UIBUTTON_CLICK.
    for (const auto& [name, code] : codes) bind.Constant(name, code);
}

// Engine classes the UI hands out, with what the scripts do with them.
void BindEngineParts(engine::lua::LuaState& vm) {
    // Camera and the four classes after it get a name and a base but no members of their own.
    // Scripts can receive them, pass them on and use what Behaviour offers; anything more specific
    // has to be added here first.
    Bind<engine::Camera>(vm, "Camera").Base<engine::Behaviour>();
    Bind<engine::Canvas>(vm, "Canvas").Base<engine::Behaviour>();
    Bind<engine::EventSystem>(vm, "EventSystem").Base<engine::Behaviour>();
    Bind<EdgeMask>(vm, "EdgeMask").Base<engine::Behaviour>();
    Bind<PostProBloom>(vm, "PostProBloom").Base<engine::Behaviour>();
    // Unlike the five classes above, this one exposes methods of its own, so scripts can drive the
    // effect directly.
    Bind<CameraVague>(vm, "CameraVague")
        .Base<engine::Behaviour>()
        .Method("Spawn", &CameraVague::Spawn)
        .Method("DeSpawn", &CameraVague::DeSpawn)
        .Method("Clear", &CameraVague::Clear);
}

// Binds the module classes base first: UIMod comes before UISystem and UIModRed, which both name
// it as their base, and ListenStruct before UIModRed, whose list the scripts fill with such
// records. Keep a new class below its base.
void BindModules(engine::lua::LuaState& vm) {
    // Methods are passed as plain member pointers, which works only while each name has a single
    // overload; adding a second one makes the expression ambiguous and calls for a lambda, as in
    // BindManager. Fields are passed as the data members themselves, so no setter of UIMod gets a
    // chance to react when a script writes one. isFirst is given one accessor and no setter.
    Bind<UIMod>(vm, "UIMod")
        .Base<engine::Behaviour>()
        .Field("relatedGameObject", &UIMod::relatedGameObject)
        .Field("uiName", &UIMod::uiName)
        .Field("multiTouchEnabled", &UIMod::multiTouchEnabled)
        .Field("enableUIEvent", &UIMod::enableUIEvent)
        .Field("resUtility", &UIMod::resUtility)
        .Property("isFirst", &UIMod::isFirst)
        .Method("OnOpen", &UIMod::OnOpen)
        .Method("OnClose", &UIMod::OnClose)
        .Method("InputValid", &UIMod::InputValid)
        .Method("OnEvent", &UIMod::OnEvent)
        .Method("GetTexture", &UIMod::GetTexture)
        .Method("GetObject", &UIMod::GetObject)
        .Method("GetSprite", &UIMod::GetSprite)
        .Method("GetPrefab", &UIMod::GetPrefab)
        .Method("GetMaterial", &UIMod::GetMaterial);
    // OnOpen and OnClose are listed again although UIMod already has them, so a UISystem is served
    // by the entries named on its own class. Clear is bound as a static: it belongs to the class
    // and is called without a module.
    Bind<UISystem>(vm, "UISystem")
        .Base<UIMod>()
        .Field("layer", &UISystem::layer)
        .Field("uiState", &UISystem::uiState)
        .Field("autoManageLevel", &UISystem::autoManageLevel)
        .Field("bloom", &UISystem::bloom)
        .Field("blur", &UISystem::blur)
        .Field("blurParent", &UISystem::blurParent)
        .Field("blurLight", &UISystem::blurLight)
        .Field("backOpt", &UISystem::backOpt)
        .Field("dontCloseOnCloseAll", &UISystem::dontCloseOnCloseAll)
        .Property("openState", &UISystem::openState)
        .Method("OnOpen", &UISystem::OnOpen)
        .Method("OnClose", &UISystem::OnClose)
        .Method("OnOpenFin", &UISystem::OnOpenFin)
        .Method("OnHide", &UISystem::OnHide)
        .Method("OnShow", &UISystem::OnShow)
        .Method("GetAutoManageLevelInt", &UISystem::GetAutoManageLevelInt)
        .Static("Clear", &UISystem::Clear);
    // The one class in this function with a constructor. Scripts build these records themselves,
    // whereas no constructor is offered for the module classes around it.
    Bind<ListenStruct>(vm, "ListenStruct")
        .Constructor<>()
        .Field("refType", &ListenStruct::refType)
        .Field("key", &ListenStruct::key)
        .Field("checkFuncName", &ListenStruct::checkFuncName)
        .Field("checkFunc", &ListenStruct::checkFunc);
    // Adds only its two own fields; opening, closing, events and resource access come from the
    // UIMod base.
    Bind<UIModRed>(vm, "UIModRed")
        .Base<UIMod>()
        .Field("type", &UIModRed::type)
        .Field("listenList", &UIModRed::listenList);
}

// Binds the manager the scripts open and close UI through. Plain member pointers serve the methods
// with one form. Lambdas serve the others, because a member pointer can neither carry a default
// argument nor choose between overloads by itself.
void BindManager(engine::lua::LuaState& vm) {
    // The instance getter returns a raw pointer, which is null while there is no manager, so
    // scripts must check it; the setter replaces the manager for the C++ side too. Close is bound
    // three times under one name and told apart by its arguments: a name, a name with a force
    // flag, or a UISystem. With the name alone, C++ decides how force is treated. GetOpenStack's
    // lambda returns by value, because a deduced lambda return type drops references. LoadedCount
    // narrows the container's size to int.
    Bind<UIManager>(vm, "UIManager")
        .Base<engine::Behaviour>()
        .StaticProperty(
            "instance", [] { return UIManager::instance.get(); },
            [](UIManager* manager) { UIManager::instance = manager; })
        .Constant("UI_MAXCOUNT", UIManager::UI_MAXCOUNT)
        .Field("bottomOffset", &UIManager::bottomOffset)
        .Field("_blurScript", &UIManager::_blurScript)
        .Field("_bloomScript", &UIManager::_bloomScript)
        .Property("eventSystem", &UIManager::eventSystem)
        .Method("Init", &UIManager::Init)
        .Method("Open", &UIManager::Open)
        .Method("Close", [](UIManager& self, const std::string& uiName) { self.Close(uiName); })
        .Method("Close", [](UIManager& self, const std::string& uiName,
                            bool force) { self.Close(uiName, force); })
        .Method("Close", [](UIManager& self, UISystem* uiSystem) { self.Close(uiSystem); })
        .Method("CloseAll", &UIManager::CloseAll)
        .Method("OpenPeek", &UIManager::OpenPeek)
        .Method("UnloadAllUI", &UIManager::UnloadAllUI)
        .Method("BackupStack", [](UIManager& self) { self.BackupStack(); })
        .Method("BackupStack",
                [](UIManager& self, const std::string& uiName) { self.BackupStack(uiName); })
        .Method("RecoverStackByBackup", &UIManager::RecoverStackByBackup)
        .Method("ClearStack", &UIManager::ClearStack)
        .Method("StackPush", &UIManager::StackPush)
        .Method("StackBack", &UIManager::StackBack)
        .Method("StackReplace", &UIManager::StackReplace)
        .Method("StackCheck",
                [](UIManager& self, const std::string& uiName) { return self.StackCheck(uiName); })
        .Method("StackCheck",
                [](UIManager& self, UISystem* uiSystem) { return self.StackCheck(uiSystem); })
        .Method("PopBackDlg", &UIManager::PopBackDlg)
        .Method("HasBlocklDlg", &UIManager::HasBlocklDlg)
        .Method("GetUIRoot", &UIManager::GetUIRoot)
        .Method("GetEdgeMask", &UIManager::GetEdgeMask)
        .Method("GetUICamera", &UIManager::GetUICamera)
        .Method("GetCanvas", &UIManager::GetCanvas)
        .Method("GetLayer", [](UIManager& self, int layer) { return self.GetLayer(layer); })
        .Method("GetLastFull", &UIManager::GetLastFull)
        .Method("FxSetBloom", &UIManager::FxSetBloom)
        .Method("ScreenShot", &UIManager::ScreenShot)
        // Read access for the scripts' own checks.
        .Method("GetOpenStack", [](UIManager& self) { return self.openStack(); })
        .Method("GetLoaded", &UIManager::Loaded)
        .Method("LoadedCount", [](UIManager& self) { return int(self.loadedModules().size()); });
}

}  // namespace

// Entry point that binds the UI's names into one LuaState. It keeps no state of its own, so a
// second LuaState needs its own call.
void BindUIClasses(engine::lua::LuaState& vm) {
    // Enums and event codes go first, so the names the scripts pass as values are in place before
    // the classes that deal in them.
    BindEnums(vm);
    BindEventCodes(vm);
    // Bound ahead of the manager, whose methods hand such parts to the scripts.
    BindEngineParts(vm);
    BindModules(vm);
    // Last, because its Close and StackCheck take a UISystem, which BindModules has bound by then.
    BindManager(vm);
}

}  // namespace client
