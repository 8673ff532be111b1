// Arbitrary bytes decoded as a PNG: either an image whose pixels fit its size
// or an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/assets/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto image = engine::PngDecoder::Decode(std::span(data, size), error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
        std::abort();
    return 0;
}
