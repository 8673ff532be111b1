#include "engine/assets/Texture2D.h"

#include "engine/assets/PngDecoder.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(std::move(name)),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(std::size_t(width_) * std::size_t(height_)) {}

std::unique_ptr<Texture2D> Texture2D::FromPng(std::string name, std::span<const std::uint8_t> png,
                                              std::string& error) {
    auto image = PngDecoder::Decode(png, error);
    if (!image) return nullptr;
    auto texture = std::make_unique<Texture2D>(std::move(name), image->width, image->height);
    const auto w = std::size_t(image->width);
    const auto h = std::size_t(image->height);
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* src = image->rgba.data() + (h - 1 - row) * w * 4;
        for (std::size_t x = 0; x < w; ++x, src += 4) {
            texture->pixels_[row * w + x] = Color32(src[0], src[1], src[2], src[3]);
        }
    }
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

bool Texture2D::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    return true;
}

}  // namespace engine
