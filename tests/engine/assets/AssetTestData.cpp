/*
 * Makes the inputs of the asset tests: PNG and WAV files built in memory, and scratch directories
 * on disk. MakeWav assembles the format block first, because its size must be written ahead of it,
 * then the chunks, then the outer RIFF header.
 */
#include "tests/engine/assets/AssetTestData.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/assets/ByteWriter.h"

namespace engine::test {

// The pixels are handed over as raw memory, four bytes each and width * 4 per row, so Color32 must
// be laid out as r, g, b, a, and the vector must hold width * height items.
Bytes MakePng(int width, int height, const std::vector<Color32>& topDownPixels) {
    Bytes out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The encoder passes its output through this callback, and appending keeps the result
            // right however many pieces arrive.
            auto* bytes = static_cast<Bytes*>(context);
            auto* p = static_cast<const std::uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, width, height, 4, topDownPixels.data(), width * 4);
    return out;
}

Bytes MakeWav(const WavShape& shape) {
    // Bytes per frame: 2 channels of 16 bits give 4, so the default 11025 frames take 44100 bytes.
    const std::uint16_t blockAlign = std::uint16_t(shape.channels * shape.bits / 8);
    const std::uint32_t dataSize = shape.frames * blockAlign;
    ByteWriter fmt;
    fmt.U16(shape.format);
    fmt.U16(shape.channels);
    fmt.U32(shape.rate);
    fmt.U32(shape.rate * blockAlign);
    fmt.U16(blockAlign);
    fmt.U16(shape.bits);
    if (shape.format == 0xFFFE) {
        // The extension is 22 bytes long after this field: 2 + 4 + 2 + 14.
        fmt.U16(22);
        fmt.U16(shape.bits);
        fmt.U32(3);
        fmt.U16(shape.innerFormat);
        fmt.Bytes(Bytes(14, 0));  // rest of the sub-format GUID
    }
    ByteWriter body;
    body.String("WAVE");
    if (shape.leadingListChunk) {
        body.String("LIST");
        body.U32(3);  // odd: padded to 4
        body.String("abc");
        body.Bytes(Bytes{0});
    }
    body.String("fmt ");
    body.U32(std::uint32_t(fmt.size()));
    body.Bytes(fmt.bytes());
    body.String("data");
    body.U32(dataSize);
    body.Bytes(Bytes(dataSize, 0));
    ByteWriter file;
    file.String("RIFF");
    // The RIFF size counts from "WAVE" onward and leaves out the 8 bytes of this header.
    file.U32(std::uint32_t(body.size()));
    file.Bytes(body.bytes());
    return std::move(file.bytes());
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test runs in parallel, the counter separates directories within one
    // process.
    path_ = std::filesystem::temp_directory_path() /
            ("gc-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(std::string_view name, const Bytes& bytes) const {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be opened right after.
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace engine::test
