#include "client/ui/widgets/GrayOut.h"

#include "client/resources/ResModuleUtility.h"
#include "engine/assets/Material.h"
#include "engine/ui/Graphic.h"

namespace client {

bool ApplyGray(engine::Graphic& graphic, bool on, float factor, ResModuleUtility* res,
               engine::Ref<engine::Material>& savedMaterial) {
    engine::Color c = graphic.color();
    if (on) {
        if (!res) return false;
        savedMaterial = graphic.customMaterial();
        graphic.SetMaterial(res->LoadMaterial("UI_Mat_SpriteGray", false));
        c.r *= factor;
        c.g *= factor;
        c.b *= factor;
    } else {
        graphic.SetMaterial(savedMaterial.get());
        savedMaterial.reset();
        if (factor != 0) {
            c.r /= factor;
            c.g /= factor;
            c.b /= factor;
        }
    }
    graphic.SetColor(c);
    return true;
}

}  // namespace client
