/*
 * Gathers the graphics once at creation, applies fromMat, and later switches them all between the
 * two materials, leaving out dead references and those listed in ignoreGraphics. Graphics added
 * afterwards are not in the list.
 */
#include "client/ui/widgets/UISwitchMat.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace client {

void UISwitchMat::OnCreate() {
    graphics.clear();
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true))
        graphics.emplace_back(g);
    SwitchMaterial(false);
}

void UISwitchMat::SwitchMaterial(bool isOn) {
    for (const auto& g : graphics) {
        if (!g) continue;
        const bool ignored = std::any_of(ignoreGraphics.begin(), ignoreGraphics.end(),
                                         [&g](const auto& i) { return i.get() == g.get(); });
        if (!ignored) g->SetMaterial(isOn ? toMat.get() : fromMat.get());
    }
}

}  // namespace client
