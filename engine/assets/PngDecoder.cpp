#include "engine/assets/PngDecoder.h"

#include <png.h>

namespace engine {

namespace {

// png_image owns libpng's state between begin and finish; this frees it on every path.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

std::optional<DecodedImage> PngDecoder::Decode(std::span<const std::uint8_t> png,
                                               std::string& error) {
    if (png.empty()) {
        error = "empty image payload";
        return std::nullopt;
    }
    PngImage reader;
    png_image& image = reader.image;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        error = std::string("PNG decode failed: ") + image.message;
        return std::nullopt;
    }
    const std::int64_t width = image.width;
    const std::int64_t height = image.height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is too large";
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    // Deep-colour files without colour information hold sRGB values like the
    // 8-bit ones, as the content tools write them; libpng would take them as linear.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    DecodedImage decoded;
    decoded.width = int(width);
    decoded.height = int(height);
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        error = std::string("PNG decode failed: ") + image.message;
        return std::nullopt;
    }
    return decoded;
}

}  // namespace engine
