/*
 * Describes the AssetsUpdate class to the engine's reflection, tying field names to members.
 * UpdateModule returns just a name and the address of DescribeAssetsUpdate, so nothing is
 * described until the holder of the module calls that function.
 */
#include "client/update/Module.h"

#include "client/update/AssetsUpdate.h"
#include "engine/reflect/Class.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"

namespace client {

void DescribeAssetsUpdate() {
    // Each string repeats its member's name. The compiler checks the member pointer but not the
    // string, so renaming a member leaves the string, and documents saved with it, on the old
    // name.
    engine::reflect::Class<AssetsUpdate, engine::reflect::Use::Saved>("AssetsUpdate")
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
}

engine::reflect::Module UpdateModule() {
    return {.name = "client/update", .describe = &DescribeAssetsUpdate};
}

}  // namespace client
