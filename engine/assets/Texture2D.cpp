/*
 * Turns a decoded PNG into a texture, reversing the row order so that GetPixel can index the
 * pixels directly with y counted from the bottom.
 */
#include "engine/assets/Texture2D.h"

#include "engine/assets/PngDecoder.h"

namespace engine {

std::unique_ptr<Texture2D> Texture2D::FromPng(std::string name, std::span<const std::uint8_t> png,
                                              std::string& error) {
    auto image = PngDecoder::Decode(png, error);
    if (!image) return nullptr;
    const auto w = std::size_t(image->width);
    const auto h = std::size_t(image->height);
    std::vector<Color32> pixels(w * h);
    for (std::size_t row = 0; row < h; ++row) {
        // With h = 3, row 0 is read from file row 2 and row 2 from file row 0.
        const std::uint8_t* src = image->rgba.data() + (h - 1 - row) * w * 4;  // files are top down
        for (std::size_t x = 0; x < w; ++x, src += 4) {
            pixels[row * w + x] = Color32(src[0], src[1], src[2], src[3]);
        }
    }
    auto texture = std::make_unique<Texture2D>(std::move(name), image->width, image->height);
    // The vector was sized as w * h, which is exactly the count SetPixels insists on.
    texture->SetPixels(std::move(pixels));
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height() || pixels().empty()) return {};
    return pixels()[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
}

}  // namespace engine
