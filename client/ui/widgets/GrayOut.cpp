#include "client/ui/widgets/GrayOut.h"

#include "client/resources/ResModuleUtility.h"
#include "engine/assets/Material.h"
#include "engine/ui/Graphic.h"

namespace client {

bool ApplyGray(engine::Graphic& graphic, bool on, float factor, ResModuleUtility* res,
               engine::Ref<engine::Material>& savedMaterial) {
    engine::Color c = graphic.color();
    if (on) {
        // Only a graphic without a default material keeps its own aside, and
        // every UI graphic has the shared one (defaultGraphicMaterial): the
        // material before grey is not kept.
        if (!res) return false;
        graphic.SetMaterial(res->LoadMaterial("UI_Mat_SpriteGray", false));
        c.r *= factor;
        c.g *= factor;
        c.b *= factor;
    } else {
        // A graphic with a default material gets the kept one back (none:
        // the default).
        graphic.SetMaterial(savedMaterial.get());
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
