/*
 * Creates textures from PNG data and gives access to single pixels and blocks. Pixels lie in one
 * array, row by row from the bottom, so pixel (x, y) is at y * width + x. Writes go through
 * WritablePixels, which creates the array when needed; they leave the pixel version unchanged.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>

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
        // Flips the rows: with a height of 3, texture row 0 reads file row 2.
        const std::uint8_t* src = image->rgba.data() + (h - 1 - row) * w * 4;  // files are top down
        for (std::size_t x = 0; x < w; ++x, src += 4) {
            pixels[row * w + x] = Color32(src[0], src[1], src[2], src[3]);
        }
    }
    auto texture = std::make_unique<Texture2D>(std::move(name), image->width, image->height);
    texture->SetPixels(std::move(pixels));
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Outside the texture, or without pixels, the result is a default Color32.
    if (x < 0 || y < 0 || x >= width() || y >= height() || pixels().empty()) return {};
    return pixels()[std::size_t(y) * std::size_t(width()) + std::size_t(x)];
}

void Texture2D::SetPixel(int x, int y, const Color32& color) {
    if (width() <= 0 || height() <= 0) return;
    if (wrapMode() == TextureWrapMode::Repeat) {
        // The remainder of a negative number is negative in C++, hence the added width: at width
        // 4, x = -1 gives -1, then 3.
        x = ((x % width()) + width()) % width();
        y = ((y % height()) + height()) % height();
    } else {
        x = std::clamp(x, 0, width() - 1);
        y = std::clamp(y, 0, height() - 1);
    }
    WritablePixels()[std::size_t(y) * std::size_t(width()) + std::size_t(x)] = color;
}

bool Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color32> block) {
    // Checked before WritablePixels, so a refused block neither allocates nor changes anything.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width() || y + h > height() ||
        block.size() != std::size_t(w) * std::size_t(h))
        return false;
    std::vector<Color32>& pixels = WritablePixels();
    for (int row = 0; row < h; ++row) {
        std::copy_n(block.begin() + std::ptrdiff_t(row) * w, w,
                    pixels.begin() + std::ptrdiff_t(y + row) * width() + x);
    }
    return true;
}

std::unique_ptr<Texture2D> Texture2D::Copy(std::string name) const {
    auto copy = std::make_unique<Texture2D>(std::move(name), width(), height());
    copy->SetFilterMode(filterMode());
    copy->SetWrapMode(wrapMode());
    // A source without pixels gives a copy without pixels.
    if (!pixels().empty()) copy->Texture::SetPixels(pixels());
    return copy;
}

}  // namespace engine
