/*
 * Makes components of this folder known to the engine's type registry, each under a type name and
 * with the members that can be reached by field name. The calls chain: Register opens a type, and
 * the Field calls after it belong to that type until the semicolon.
 */
#include "client/resources/ResourceTypes.h"

#include "client/resources/FXLoadAgent.h"
#include "client/resources/OrvAssetIdentify.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceInit.h"
#include "client/update/AssetsUpdate.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"

namespace client {

void RegisterResourceTypes() {
    // The strings are independent of the C++ names. When a member is renamed, its pointer changes
    // here but the string has to stay as existing content spells it.
    engine::TypeRegistry::Register<AssetsUpdate>("AssetsUpdate")
        .Field("_slider", &AssetsUpdate::_slider)
        .Field("_confirmBox", &AssetsUpdate::_confirmBox)
        .Field("_confirmBoxContent", &AssetsUpdate::_confirmBoxContent)
        .Field("_confirmBoxTitle", &AssetsUpdate::_confirmBoxTitle)
        .Field("_okBtnTxt", &AssetsUpdate::_okBtnTxt)
        .Field("_cancelBtnTxt", &AssetsUpdate::_cancelBtnTxt)
        .Field("_progress", &AssetsUpdate::_progress)
        .Field("_bibiMax", &AssetsUpdate::_bibiMax)
        .Field("_bibi", &AssetsUpdate::_bibi)
        .Field("_dot", &AssetsUpdate::_dot)
        .Field("_speed", &AssetsUpdate::_speed)
        .Field("_cancelGo", &AssetsUpdate::_cancelGo)
        .Field("_skeleton", &AssetsUpdate::_skeleton)
        .Field("_okBtn", &AssetsUpdate::_okBtn)
        .Field("_cancelBtn", &AssetsUpdate::_cancelBtn)
        .Field("_fixBtn", &AssetsUpdate::_fixBtn);
    engine::TypeRegistry::Register<ResModuleUtility>("ResModuleUtility")
        .Field("moduleName", &ResModuleUtility::moduleName);
    engine::TypeRegistry::Register<FXLoadAgent>("FXLoadAgent")
        .Field("fxSn", &FXLoadAgent::fxSn)
        .Field("autoDespawn", &FXLoadAgent::autoDespawn);
    engine::TypeRegistry::Register<ResourceInit>("ResourceInit")
        .Field("resSnList", &ResourceInit::resSnList);
    // Registered without fields, so the type can be found by name but has no member to fill from
    // content.
    engine::TypeRegistry::Register<OrvAssetIdentify>("OrvAssetIdentify");
}

}  // namespace client
