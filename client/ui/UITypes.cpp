/*
 * Registers the enumerations and module components of this folder, and the button widget, with the
 * engine's type registry, under the names and fields listed here. The enumerations come first,
 * then the components that have fields of those types.
 */
#include "client/ui/UITypes.h"

#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "client/ui/UIModRed.h"
#include "client/ui/UISystem.h"
#include "client/ui/widgets/UIButton.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

// A field that is not listed here is unknown to the registry, so a new public member needs its own
// entry.
void RegisterUITypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<UILayer>({{"FULL", UILayer::FULL},
                                         {"POP", UILayer::POP},
                                         {"VIDEO", UILayer::VIDEO},
                                         {"TOP", UILayer::TOP}});
    TypeRegistry::RegisterEnum<UIState>({{"NORMAL", UIState::NORMAL},
                                         {"DONTDESTROY", UIState::DONTDESTROY},
                                         {"DESTROYONCLOSE", UIState::DESTROYONCLOSE}});
    TypeRegistry::RegisterEnum<AutoManageLevel>({{"AUTO", AutoManageLevel::AUTO},
                                                 {"HALF", AutoManageLevel::HALF},
                                                 {"FREE", AutoManageLevel::FREE}});
    TypeRegistry::RegisterEnum<BackOpt>(
        {{"NORMAL", BackOpt::NORMAL}, {"Block", BackOpt::Block}, {"Ignore", BackOpt::Ignore}});
    // RefreshType has no entry, because only ListenStruct uses it and the listen list is not
    // registered.
    TypeRegistry::RegisterEnum<ShowType>(
        {{"SHOW_NORMAL", ShowType::SHOW_NORMAL}, {"SHOW_NUM", ShowType::SHOW_NUM}});

    // Two of these may stay unset: UIMod::OnCreate takes an empty uiName from the scene object's
    // name and looks for a missing resUtility on the same object.
    TypeRegistry::Register<UIMod>("UIMod")
        .Field("relatedGameObject", &UIMod::relatedGameObject)
        .Field("uiName", &UIMod::uiName)
        .Field("multiTouchEnabled", &UIMod::multiTouchEnabled)
        .Field("enableUIEvent", &UIMod::enableUIEvent)
        .Field("resUtility", &UIMod::resUtility);
    // Lists just the fields added to the module; those of UIMod come in through Base, so they must
    // not be repeated here.
    TypeRegistry::Register<UISystem>("UISystem")
        .Base<UIMod>()
        .Field("layer", &UISystem::layer)
        .Field("uiState", &UISystem::uiState)
        .Field("autoManageLevel", &UISystem::autoManageLevel)
        .Field("bloom", &UISystem::bloom)
        .Field("blur", &UISystem::blur)
        .Field("blurParent", &UISystem::blurParent)
        .Field("blurLight", &UISystem::blurLight)
        .Field("backOpt", &UISystem::backOpt)
        .Field("dontCloseOnCloseAll", &UISystem::dontCloseOnCloseAll);
    // The listen list holds records the document format has no form for; scripts fill it.
    TypeRegistry::Register<UIModRed>("UIModRed").Base<UIMod>().Field("type", &UIModRed::type);
    // The click and visual settings of the engine's button come through Base; these four are the
    // additions.
    TypeRegistry::Register<UIButton>("UIButton")
        .Base<engine::Button>()
        .Field("uiMod", &UIButton::uiMod)
        .Field("controlID", &UIButton::controlID)
        .Field("soundSn", &UIButton::soundSn)
        .Field("clickInterval", &UIButton::clickInterval);
}

}  // namespace client
