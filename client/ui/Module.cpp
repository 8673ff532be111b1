// The UI framework as the scripts and documents see it.

#include "client/ui/Module.h"

#include <string>
#include <utility>
#include <vector>

#include "client/cameras/CameraVague.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/CanvasAdapters.h"
#include "client/ui/FullScreen.h"
#include "client/ui/GameObjectActiveEvent.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIEdgeAdaptation.h"
#include "client/ui/UIItem.h"
#include "client/ui/UIManager.h"
#include "client/ui/UIMod.h"
#include "client/ui/UIModRed.h"
#include "client/ui/UISystem.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;
using engine::reflect::Scope;
using engine::reflect::Statics;
using engine::reflect::Use;

// Describes the enums used across the UI. ShowType and RefreshType are described with UIModRed in
// DescribeModules instead, and AdjustMode and AdaptationMethod beside their components in
// DescribeScreenAdaptation.
void DescribeEnums() {
    engine::reflect::Enum<UILayer>("UILayer", {{"FULL", UILayer::FULL},
                                               {"POP", UILayer::POP},
                                               {"VIDEO", UILayer::VIDEO},
                                               {"TOP", UILayer::TOP}});
    engine::reflect::Enum<UIState>("UIState", {{"NORMAL", UIState::NORMAL},
                                               {"DONTDESTROY", UIState::DONTDESTROY},
                                               {"DESTROYONCLOSE", UIState::DESTROYONCLOSE}});
    engine::reflect::Enum<AutoManageLevel>("AutoManageLevel", {{"AUTO", AutoManageLevel::AUTO},
                                                               {"HALF", AutoManageLevel::HALF},
                                                               {"FREE", AutoManageLevel::FREE}});
    // Only NORMAL is in capitals; the strings follow the C++ enumerators exactly and must stay in
    // step with them.
    engine::reflect::Enum<BackOpt>(
        "BackOpt",
        {{"NORMAL", BackOpt::NORMAL}, {"Block", BackOpt::Block}, {"Ignore", BackOpt::Ignore}});
}

// Takes the codes from UIEVENT::names, so a code added to that list is described with no change
// here. A constant left out of the list stays out of the description.
void DescribeEventCodes() {
    // Statics stands in for UIEVENT itself, as only constants are described. The object is named
    // so that it outlives the loop and gathers all of them under one class.
    Class<Statics<UIEVENT>> codes("UIEVENT");
    for (const auto& [name, code] : UIEVENT::names) codes.Constant(name, code);
}

// Describes the module classes, each base before the classes built on it. Use::Both marks a class
// for scripts and documents alike, and a single field can narrow that with its own Use. The member
// lists are separate from those in Bindings.cpp: a member added in one place does not appear in
// the other.
void DescribeModules() {
    // The names in quotes are what scripts and documents refer to, so renaming a C++ member is
    // harmless as long as its string stays the same.
    Class<UIMod, Use::Both>("UIMod")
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
    // Names only what UISystem adds or redefines; uiName, resUtility and the resource getters
    // reach it through the UIMod base. openState is given one accessor and no setter, so it can be
    // read but not assigned through this description.
    Class<UISystem, Use::Both>("UISystem")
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
    // Not marked Use::Both, in line with listenList below, which is for scripts only. The empty
    // constructor lets a script create a record and then fill in its fields. It is described
    // before UIModRed, which also nests it, so the type is known under its own name and under
    // UIModRed's.
    Class<ListenStruct>("ListenStruct")
        .Constructor<>()
        .Field("refType", &ListenStruct::refType)
        .Field("key", &ListenStruct::key)
        .Field("checkFuncName", &ListenStruct::checkFuncName)
        .Field("checkFunc", &ListenStruct::checkFunc);
    // The listen list holds records the document format has no form for; scripts fill it.
    Class<UIModRed, Use::Both>("UIModRed")
        .Base<UIMod>()
        .Field("type", &UIModRed::type)
        .Field<Use::Scripted>("listenList", &UIModRed::listenList)
        .Enum<ShowType>("ShowType",
                        {{"SHOW_NORMAL", ShowType::SHOW_NORMAL}, {"SHOW_NUM", ShowType::SHOW_NUM}},
                        Scope::AlsoGlobal)
        .Enum<RefreshType>("RefreshType",
                           {{"REFRESH_AUTO", RefreshType::REFRESH_AUTO},
                            {"REFRESH_MANUAL", RefreshType::REFRESH_MANUAL},
                            {"REFRESH_OPEN", RefreshType::REFRESH_OPEN}},
                           Scope::AlsoGlobal)
        .Nested<ListenStruct>("ListenStruct");
}

// Describes the manager without Use::Both, unlike the components an element carries in a document.
// The lambdas each settle on one form of an overloaded or defaulted method; a plain member pointer
// couldn't.
void DescribeManager() {
    // Both halves of instance work on UIManager::instance itself, so a script reads null when no
    // manager exists, and assigning one changes what the C++ code uses, FullScreen's canvas lookup
    // included. Close(name) and Close(name, force) are separate entries, so a call without the
    // flag leaves the choice to C++. The same goes for BackupStack with and without a name.
    Class<UIManager>("UIManager")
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

// Its methods take the UI's modules, so it is described above both folders.
void DescribeCameraVague() {
    // No field is listed, so none of this class's own state is described, only its three calls.
    Class<CameraVague, Use::Both>("CameraVague")
        .Base<engine::Behaviour>()
        .Method("Spawn", &CameraVague::Spawn)
        .Method("DeSpawn", &CameraVague::DeSpawn)
        .Method("Clear", &CameraVague::Clear);
}

// Describes the components that fit, order and report on UI elements, together with the two enums
// that configure them. Their fields are mostly read at start, so for several of them a later
// change needs a further call to show.
void DescribeScreenAdaptation() {
    engine::reflect::Enum<AdjustMode>(
        "AdjustMode", {{"OneSide", AdjustMode::OneSide}, {"BothSide", AdjustMode::BothSide}});
    // The values are 0, 1 and 2 in the order listed, as FullScreen.h fixes them. SizeDelta and
    // InSizeDelta differ only when the aspect is kept: the first covers the canvas, the second
    // stays inside it.
    engine::reflect::Enum<AdaptationMethod>("AdaptationMethod",
                                            {{"SizeDelta", AdaptationMethod::SizeDelta},
                                             {"Scale", AdaptationMethod::Scale},
                                             {"InSizeDelta", AdaptationMethod::InSizeDelta}});
    // The three fields marked Use::Scripted are narrowed to scripts, so documents carry only
    // adjustMode and _offset. _scaleFactor is static: a script that changes it changes it for
    // every UIEdgeAdaptation.
    Class<UIEdgeAdaptation, Use::Both>("UIEdgeAdaptation")
        .Base<engine::Behaviour>()
        .Field("adjustMode", &UIEdgeAdaptation::adjustMode)
        .Field("_offset", &UIEdgeAdaptation::_offset)
        .Field<Use::Scripted>("_transOffset", &UIEdgeAdaptation::_transOffset)
        .Field<Use::Scripted>("_transPos", &UIEdgeAdaptation::_transPos)
        .Field<Use::Scripted>("_currOrientation", &UIEdgeAdaptation::_currOrientation)
        .Static("_scaleFactor", &UIEdgeAdaptation::_scaleFactor)
        .Method("Adjust", &UIEdgeAdaptation::Adjust);
    // _rootTrans and _currScreenSize are left out, as the component works them out at run time. A
    // script that writes one of these fields sees no change until the canvas is resized; SetSize
    // refits at once, but sets only the shown size and leaves the manual one alone.
    Class<FullScreen, Use::Both>("FullScreen")
        .Base<engine::Behaviour>()
        .Field("_method", &FullScreen::_method)
        .Field("_keepAspect", &FullScreen::_keepAspect)
        .Field("_showWidth", &FullScreen::_showWidth)
        .Field("_showHeight", &FullScreen::_showHeight)
        .Field("_offsetWidth", &FullScreen::_offsetWidth)
        .Field("_offsetHeight", &FullScreen::_offsetHeight)
        .Field("_manualSet", &FullScreen::_manualSet)
        .Field("_manualWidth", &FullScreen::_manualWidth)
        .Field("_manualHeight", &FullScreen::_manualHeight)
        .Method("SetSize", &FullScreen::SetSize);
    // Both sizes are read once, in OnStart, so they must be set before then. A zero in either one
    // turns the scaling off with a warning.
    Class<BgFull, Use::Saved>("BgFull")
        .Base<engine::Behaviour>()
        .Field("designWidth", &BgFull::designWidth)
        .Field("designHeight", &BgFull::designHeight);
    // The offset is applied in OnStart; after a later change, ResetCanvasLayer has to be called to
    // apply it again.
    Class<UICanvasAdapter, Use::Saved>("UICanvasAdapter")
        .Base<engine::Behaviour>()
        .Field("offset", &UICanvasAdapter::offset)
        .Method("ResetCanvasLayer", &UICanvasAdapter::ResetCanvasLayer);
    // This offset is read in OnStart alone and there is no method to reapply it, so it counts only
    // if set beforehand.
    Class<UISortingGroupAdapter, Use::Saved>("UISortingGroupAdapter")
        .Base<engine::Behaviour>()
        .Field("offset", &UISortingGroupAdapter::offset);
    // The scripts switch the reports on.
    Class<GameObjectActiveEvent, Use::Both>("GameObjectActiveEvent")
        .Base<engine::Behaviour>()
        .Field("controlID", &GameObjectActiveEvent::controlID)
        .Static("isDispatch", &GameObjectActiveEvent::isDispatch)
        .Static("Clear", &GameObjectActiveEvent::Clear);
    Class<UIItem, Use::Both>("UIItem").Base<engine::Behaviour>().Field("relatedGameObject",
                                                                       &UIItem::relatedGameObject);
}

// Runs the describing steps in a fixed order: the enums and event codes come before the modules,
// and the modules before the manager, whose Close and StackCheck take a UISystem. A new Describe
// function takes effect only once it is called from here.
void Describe() {
    DescribeCameraVague();
    DescribeScreenAdaptation();
    DescribeEnums();
    DescribeEventCodes();
    DescribeModules();
    DescribeManager();
}

}  // namespace

// The only way into this file from outside, since everything else sits in the unnamed namespace.
engine::reflect::Module UiModule() {
    // Hands over the address of Describe without running it, so nothing is described until the
    // holder of the Module calls it.
    return {.name = "client/ui", .describe = &Describe};
}

}  // namespace client
