#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine {

// What a temporary render texture is made of; temporaries are shared only
// when every field matches.
struct RenderTextureDescription {
    int width = 0;
    int height = 0;
    int depthBits = 0;
    RenderTextureFormat format = RenderTextureFormat::RGBA8;

    friend bool operator==(const RenderTextureDescription&,
                           const RenderTextureDescription&) = default;
};

// Temporary render textures by exact description. Sizes below 1 become 1; a
// side above the device's limit is refused with an error. Released textures
// wait for the next request of the same description.
class RenderTexturePool {
  public:
    explicit RenderTexturePool(int maxSide = 16384) : maxSide_(maxSide) {}

    void SetMaxSide(int side) { maxSide_ = side; }
    int maxSide() const { return maxSide_; }

    // Null (with an error logged) when a side is above the limit.
    RenderTexture* Get(RenderTextureDescription description);
    // A double release, or the release of a texture this pool did not hand
    // out, logs an error and changes nothing.
    void Release(RenderTexture* texture);

    // Handed out and not released yet.
    int outstanding() const;
    // Every texture the pool holds, handed out or free.
    int size() const { return int(entries_.size()); }
    // Drops the free ones.
    void Trim();
    // Ends a frame: drops the free textures no one asked for in the last
    // `keptFrames` frames, so sizes asked for once (a window being resized)
    // do not live for ever.
    void EndFrame();
    static constexpr int keptFrames = 3;

  private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        RenderTextureDescription description;
        bool inUse = false;
        long lastUsedFrame = 0;
    };

    int maxSide_;
    long frame_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine
