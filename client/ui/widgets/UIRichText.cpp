/*
 * Finds the font by key through a ResModuleUtility above this object and builds a TrueType face
 * from its bytes. It tries at creation and again on start, so an object given its parent in
 * between still gets its font; only the second try logs a missing utility.
 */
#include "client/ui/widgets/UIRichText.h"

#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "engine/assets/FontAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace client {

void UIRichText::LoadFont(bool logMissing) {
    if (fontIndex.empty()) return;
    auto* res = GetComponentInParent<ResModuleUtility>();
    if (!res) {
        if (logMissing)
            Debugger::LogError("<UIText> 缺少资源管理器ResModuleUtility, 名称：{0}",
                               {sceneObject()->name()});
        return;
    }
    if (engine::FontAsset* asset = res->LoadFont(fontIndex, false)) {
        if (auto face = engine::TrueTypeFont::FromBytes(asset->bytes(), asset->name())) {
            // Replaced only once the new face has been built, so a failed load leaves the former
            // font in use.
            font = std::move(face);
            SetAllDirty();
        }
    }
}

void UIRichText::OnCreate() {
    LoadFont(false);
}
void UIRichText::OnStart() {
    LoadFont(true);
}

}  // namespace client
