/*
 * Lends out render textures and takes them back for reuse. Get looks for a free entry with an
 * equal description before making a new texture, and Release only marks the entry free. Textures
 * are destroyed later, by EndFrame once they have been idle too long or by Trim at once, and
 * neither touches one still in use.
 */
#include "engine/render/RenderTexturePool.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/platform/Console.h"

namespace engine {

RenderTexture* RenderTexturePool::Get(RenderTextureDescription description) {
    // Clamped before the search, so a request for 0 x 0 finds a free 1 x 1 entry.
    description.width = std::max(description.width, 1);
    description.height = std::max(description.height, 1);
    if (description.width > maxSide_ || description.height > maxSide_) {
        Console::Error(fmt::format(
            "RenderTexture.GetTemporary: {} x {} is above the device's limit of {} pixels a side",
            description.width, description.height, maxSide_));
        return nullptr;
    }
    for (Entry& e : entries_) {
        if (!e.inUse && e.description == description) {
            e.inUse = true;
            e.lastUsedFrame = frame_;
            return e.texture.get();
        }
    }
    Entry e;
    e.description = description;
    e.texture =
        std::make_unique<RenderTexture>(description.width, description.height,
                                        description.depthBits, "TempBuffer", description.format);
    e.inUse = true;
    e.lastUsedFrame = frame_;
    entries_.push_back(std::move(e));
    // The entry owns its texture through a unique_ptr, so this pointer stays valid when the vector
    // grows or moves its entries.
    return entries_.back().texture.get();
}

void RenderTexturePool::Release(RenderTexture* texture) {
    if (!texture) return;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.texture.get() == texture; });
    if (it == entries_.end()) {
        Console::Error("RenderTexture.ReleaseTemporary: \"" + texture->name() +
                       "\" is not a temporary render texture");
        return;
    }
    if (!it->inUse) {
        Console::Error("RenderTexture.ReleaseTemporary: \"" + texture->name() +
                       "\" was released already");
        return;
    }
    it->inUse = false;
    // Idle time counts from the release, not from when the texture was handed out.
    it->lastUsedFrame = frame_;
}

int RenderTexturePool::outstanding() const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.inUse; }));
}

void RenderTexturePool::Trim() {
    std::erase_if(entries_, [](const Entry& e) { return !e.inUse; });
}

void RenderTexturePool::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const Entry& e) {
        // With keptFrames = 3, a texture released in frame 10 stays while frame_ is 11 to 13 and
        // is dropped when it reaches 14, as 4 > 3.
        return !e.inUse && frame_ - e.lastUsedFrame > keptFrames;
    });
}

}  // namespace engine
