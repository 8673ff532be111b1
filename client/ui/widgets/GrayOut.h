#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

namespace client {

class ResModuleUtility;

// The grey-out of the text and image widgets: grey on takes
// "UI_Mat_SpriteGray" from the module and multiplies r, g, b by factor; grey
// off sets savedMaterial (none: the default) and divides. UI graphics always
// have the shared default material, so grey on saves nothing: a custom
// material set before grey gives way to savedMaterial.
// False (nothing changed) when turning grey on without a handle.
bool ApplyGray(engine::Graphic& graphic, bool on, float factor, ResModuleUtility* res,
               engine::Ref<engine::Material>& savedMaterial);

}  // namespace client
