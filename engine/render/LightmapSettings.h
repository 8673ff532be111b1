#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Texture;

// One baked lightmap: its colour and, where baked, its dominant direction.
struct LightmapData {
    Ref<Texture> lightmapColor;
    Ref<Texture> lightmapDir;
};

// The loaded scene's lightmaps, read by renderers through their lightmap
// index; class-wide like the scene settings it stands for.
class LightmapSettings {
  public:
    static const std::vector<LightmapData>& lightmaps() { return lightmaps_; }
    static void SetLightmaps(std::vector<LightmapData> maps) { lightmaps_ = std::move(maps); }
    // Null for an index outside the list.
    static const LightmapData* Get(int index) {
        return index >= 0 && size_t(index) < lightmaps_.size() ? &lightmaps_[size_t(index)]
                                                               : nullptr;
    }

  private:
    static inline std::vector<LightmapData> lightmaps_;
};

}  // namespace engine
