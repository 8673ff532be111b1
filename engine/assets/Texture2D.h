#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

// A texture with pixels, rows bottom to top (row 0 is the bottom of the
// picture), as textures are addressed by UV coordinates.
class Texture2D final : public Texture {
  public:
    Texture2D(std::string name, int width, int height);
    std::string_view TypeName() const override { return "Texture2D"; }

    // A PNG payload; null with the reason when it does not decode.
    static std::unique_ptr<Texture2D> FromPng(std::string name, std::span<const std::uint8_t> png,
                                              std::string& error);

    // Transparent black outside the image.
    Color32 GetPixel(int x, int y) const;
};

}  // namespace engine
