#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Player;
class Texture;

// One baked lightmap: its colour and, where baked, its dominant direction.
struct LightmapData {
    Ref<Texture> lightmapColor;
    Ref<Texture> lightmapDir;
};

// The loaded scene's lightmaps of one Player (player.System<LightmapSettings>()),
// read by renderers through their lightmap index.
class LightmapSettings {
  public:
    explicit LightmapSettings(Player&) {}
    // The current Player's; null without one.
    static LightmapSettings* Current();

    const std::vector<LightmapData>& lightmaps() const { return lightmaps_; }
    void SetLightmaps(std::vector<LightmapData> maps) { lightmaps_ = std::move(maps); }
    // Null for an index outside the list.
    const LightmapData* Get(int index) const {
        return index >= 0 && size_t(index) < lightmaps_.size() ? &lightmaps_[size_t(index)]
                                                               : nullptr;
    }

  private:
    std::vector<LightmapData> lightmaps_;
};

}  // namespace engine
