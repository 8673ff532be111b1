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

    // Pixel writes (rows bottom to top) take effect for drawing at Apply; the
    // wrap mode says what a position outside the image writes: nothing
    // (Clamp clamps to the edge pixel, Repeat wraps around).
    void SetPixel(int x, int y, const Color32& color);
    // A block of width × height pixels with its lower left corner at (x, y);
    // false (nothing written) when it does not lie inside the image.
    bool SetPixels(int x, int y, int width, int height, std::span<const Color32> block);
    using Texture::SetPixels;
    // Marks the written pixels as changed, so the renderer uploads them.
    void Apply() { MarkPixelsChanged(); }
    // A copy with the same size, pixels, filter and wrap mode.
    std::unique_ptr<Texture2D> Copy(std::string name) const;
};

}  // namespace engine
