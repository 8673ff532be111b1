#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color32.h"

namespace engine {

// An image in memory, rows bottom to top (row 0 is the bottom of the picture),
// as textures are addressed by UV coordinates.
class Texture2D final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Texture;

    Texture2D(std::string name, int width, int height);
    std::string_view TypeName() const override { return "Texture2D"; }
    AssetKind kind() const override { return kKind; }

    // A PNG payload; null with the reason when it does not decode.
    static std::unique_ptr<Texture2D> FromPng(std::string name, std::span<const std::uint8_t> png,
                                              std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
    // Ignored unless there is exactly one pixel per texel.
    bool SetPixels(std::vector<Color32> pixels);

  private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

}  // namespace engine
