/*
 * Turns a texture's pixels into PNG bytes in memory and, on request, puts them on disk. Encode
 * builds a table of row pointers and passes it to EncodeRows, which makes the libpng calls that
 * can jump out; Append collects the output, and Fail carries libpng's message into the caller's
 * error string. Write touches the disk only once it holds the encoded bytes, so a failed encoding
 * creates no file.
 */
#include "engine/render/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/assets/Texture.h"

namespace engine {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng expects its error handler not to return, so the message is stored first and the jump then
// lands at the setjmp in EncodeRows, which returns false.
void Fail(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// No C++ objects with destructors live in here: libpng leaves by longjmp.
bool EncodeRows(png_structp png, png_infop info, const std::vector<png_bytep>& rows, int width,
                int height, std::vector<std::uint8_t>& out) {
    // Must come before the other libpng calls here, since an error in any of them jumps back to
    // this point.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, PngWriter::kCompressionLevel);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const Texture& texture, bool opaque,
                                            std::string& error) {
    const int w = texture.width();
    const int h = texture.height();
    const auto& pixels = texture.pixels();
    // The product is taken in size_t, so large sides cannot overflow int.
    if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * size_t(h)) {
        error = "the texture \"" + texture.name() + "\" has no pixels to encode";
        return {};
    }
    std::vector<std::uint8_t> flipped;
    const std::uint8_t* base = reinterpret_cast<const std::uint8_t*>(pixels.data());
    if (opaque) {
        // The texture is const, so alpha is overwritten in a copy: bytes 3, 7, 11 and so on.
        flipped.assign(base, base + pixels.size() * 4);
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        base = flipped.data();
    }
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Flips by pointer, without moving pixels: with h = 3, file row 0 points at texture row 2
        // and file row 2 at texture row 0.
        rows[size_t(y)] = const_cast<png_bytep>(base + size_t(h - 1 - y) * size_t(w) * 4);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<std::uint8_t> out;
    // Half the raw size is only a starting guess; Append grows the vector past it when needed.
    out.reserve(pixels.size() * 4 / 2);
    const bool ok = info && EncodeRows(png, info, rows, w, h, out);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        if (error.empty()) error = "libpng could not encode the image";
        return {};
    }
    return out;
}

bool PngWriter::Write(const Texture& texture, const std::string& path, bool opaque,
                      std::string& error) {
    const auto bytes = Encode(texture, opaque, error);
    if (bytes.empty()) return false;
    // The process id keeps two processes writing the same path from sharing a temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes buffered bytes, so it can fail even after a full fwrite. release() keeps the
    // unique_ptr from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write \"" + path + "\" (disk full?)";
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot replace \"" + path + "\": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
