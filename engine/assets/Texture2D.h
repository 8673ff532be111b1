#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// A texture read from an image file, with its pixels.
class Texture2D final : public Texture {
  public:
    using Texture::Texture;
    std::string_view TypeName() const override { return "Texture2D"; }

    // A PNG payload; null with the reason when it does not decode.
    static std::unique_ptr<Texture2D> FromPng(std::string name, std::span<const std::uint8_t> png,
                                              std::string& error);

    // A new size, without pixels until they are set again.
    void Resize(int width, int height) { Texture::Resize(width, height); }

    // Transparent black outside the image or without pixels.
    Color32 GetPixel(int x, int y) const;
};

}  // namespace engine
