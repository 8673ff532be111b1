/*
 * Compiles stb_vorbis into this unit and uses it to describe an Ogg Vorbis stream in memory
 * without decoding its audio. Read checks signature and size, opens the stream so that the library
 * parses the headers, and copies the figures into an AudioInfo. The decoder lives only for the
 * length of that call.
 */
#include "engine/assets/VorbisReader.h"

#include <climits>
#include <cstring>
#include <memory>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaks these one-letter macros into the rest of the unit.
#undef L
#undef C
#undef R

namespace engine {

namespace {
// Closes the decoder on every return after a successful open.
struct VorbisClose {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
}  // namespace

// Tests the Ogg container only: an Ogg file with another codec, such as Opus, passes here and is
// refused when Read opens it.
bool VorbisReader::LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<AudioInfo> VorbisReader::Read(std::span<const std::uint8_t> bytes,
                                            std::string& error) {
    if (!LooksLikeOgg(bytes) || bytes.size() > std::size_t(INT_MAX)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    int code = 0;
    // stb_vorbis reads straight from bytes rather than a copy, and the null allocator makes it use
    // malloc. code explains a null result.
    std::unique_ptr<stb_vorbis, VorbisClose> vorbis(
        stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &code, nullptr));
    if (!vorbis) {
        error = "unreadable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info header = stb_vorbis_get_info(vorbis.get());
    if (header.channels <= 0 || header.sample_rate == 0) {
        error = "Ogg Vorbis stream without channels or rate";
        return std::nullopt;
    }
    AudioInfo info;
    info.encoding = AudioEncoding::Vorbis;
    info.channels = header.channels;
    info.frequency = int(header.sample_rate);
    // Counted per channel: two seconds of stereo at 44100 Hz are 88200, not 176400.
    info.samples = stb_vorbis_stream_length_in_samples(vorbis.get());
    return info;
}

}  // namespace engine
