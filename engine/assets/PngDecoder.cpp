/*
 * Decodes a PNG held in memory to 8-bit RGBA through stb_image. Decode reads the header first,
 * checks the size against the limits, and only then has the library decode the pixels. The result
 * is copied into a vector, so no stb_image memory leaves the function.
 */
#include "engine/assets/PngDecoder.h"

#include <climits>
#include <memory>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC  // private copy: other users of stb_image cannot clash with it
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Returns the pixels to stb_image's own deallocator on every way out, also when the copy into the
// vector throws.
struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
}  // namespace

std::optional<DecodedImage> PngDecoder::Decode(std::span<const std::uint8_t> png,
                                               std::string& error) {
    // stb_image takes the length as an int, so larger spans must be refused before the cast below.
    if (png.empty() || png.size() > std::size_t(INT_MAX)) {
        error = "empty or oversized image payload";
        return std::nullopt;
    }
    const int length = int(png.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels)) {
        error = std::string("not a PNG: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // Both limits count: 16384x16384 passes the side test but has 268,435,456 pixels, above the
    // 67,108,864 allowed. The product is taken in 64 bits.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        std::int64_t(width) * height > kMaxPixels) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is too large";
        return std::nullopt;
    }
    // The last argument forces four channels; channels still receives the file's own count, so the
    // copy below multiplies by 4 instead.
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(png.data(), length, &width, &height, &channels, 4));
    if (!pixels) {
        error = std::string("PNG decode failed: ") + stbi_failure_reason();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return image;
}

}  // namespace engine
