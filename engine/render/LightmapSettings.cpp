/*
 * Gives the current player's lightmap settings, or null while no player is current.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/core/Player.h"

namespace engine {

LightmapSettings* LightmapSettings::Current() {
    Player* p = Player::Current();
    return p ? &p->System<LightmapSettings>() : nullptr;
}

}  // namespace engine
