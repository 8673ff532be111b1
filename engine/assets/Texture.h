#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An image in memory. Pixels are optional (rows bottom to top): headless
// rendering never samples them, but scripts and effects may read or write them.
class Texture : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Texture;

    Texture(std::string name, int width, int height)
        : Asset(std::move(name)), width_(width), height_(height) {}
    std::string_view TypeName() const override { return "Texture"; }
    AssetKind kind() const override { return kKind; }

    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    // Changes whenever the pixels or the size change, so a renderer knows when to upload.
    std::uint64_t pixelsVersion() const { return pixelsVersion_; }

    const std::vector<Color32>& pixels() const { return pixels_; }
    // Ignored unless there is exactly one pixel per texel.
    bool SetPixels(std::vector<Color32> pixels) {
        if (pixels.size() != size_t(width_) * size_t(height_)) return false;
        pixels_ = std::move(pixels);
        ++pixelsVersion_;
        return true;
    }

    // SetPixels that hands the old pixels back, so a producer of frames can
    // reuse their memory; the pixels are unchanged when the count is wrong.
    std::vector<Color32> ExchangePixels(std::vector<Color32> pixels) {
        if (pixels.size() != size_t(width_) * size_t(height_)) return pixels;
        std::swap(pixels_, pixels);
        ++pixelsVersion_;
        return pixels;
    }

  protected:
    // Writes in place; the renderer sees them after MarkPixelsChanged. A
    // texture without pixels gets transparent ones first.
    std::vector<Color32>& WritablePixels() {
        if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_), Color32{});
        return pixels_;
    }
    void MarkPixelsChanged() { ++pixelsVersion_; }

    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        pixels_.clear();
        ++pixelsVersion_;
    }

  private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::uint64_t pixelsVersion_ = 0;
};

}  // namespace engine
