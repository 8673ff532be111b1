/*
 * Finds the format and the sample data of a RIFF/WAVE file by walking its chunks, without reading
 * the samples. Read checks the signature, collects the format and data chunks, skips others by
 * their size, then validates the format and derives the AudioInfo from both. Failures return
 * nullopt with the reason in error.
 */
#include "engine/assets/WavReader.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/ByteReader.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kOpenEnded = 0xFFFFFFFF;

bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    // Too few bytes count as no match.
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// False when the chunk is shorter than its fields. byteRate is read only to step over it to
// blockAlign.
bool ReadFormat(std::span<const std::uint8_t> chunk, Format& f) {
    ByteReader r(chunk);
    std::uint32_t byteRate = 0;
    if (!r.U16(f.code) || !r.U16(f.channels) || !r.U32(f.rate) || !r.U32(byteRate) ||
        !r.U16(f.blockAlign) || !r.U16(f.bits))
        return false;
    if (f.code != kFormatExtensible) return true;
    // cbSize, valid bits, channel mask, then the sub-format GUID whose first
    // two bytes are the real format code.
    std::uint16_t extension = 0;
    std::uint16_t validBits = 0;
    std::uint32_t channelMask = 0;
    // 22 is the size of what follows cbSize: 2 + 4 + 16 bytes. f.code changes from 0xFFFE to the
    // real code, so Read need only accept PCM and float.
    return r.U16(extension) && extension >= 22 && r.U16(validBits) && r.U32(channelMask) &&
           r.U16(f.code);
}

}  // namespace

bool WavReader::LooksLikeWav(std::span<const std::uint8_t> bytes) {
    return Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE");
}

std::optional<AudioInfo> WavReader::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!LooksLikeWav(bytes)) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::optional<std::uint64_t> dataSize;
    std::size_t dataOffset = 0;
    std::size_t at = 12;
    // at never passes the end here, so the subtraction cannot wrap; LooksLikeWav has made sure of
    // the first 12 bytes.
    while (bytes.size() - at >= 8 && !(format && dataSize)) {
        ByteReader header(bytes.subspan(at + 4, 4));
        std::uint32_t size = 0;
        header.U32(size);
        const std::size_t body = at + 8;
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (Tag(bytes, at, "fmt ")) {
            Format f;
            if (!ReadFormat(bytes.subspan(body, available), f)) {
                error = "WAVE format chunk is cut off";
                return std::nullopt;
            }
            format = f;
        } else if (Tag(bytes, at, "data")) {
            // A recording still being written leaves the size open (all ones,
            // or 0): its data runs to the end of the file. Otherwise the
            // stated size is the clip's length, even when the file is cut short.
            const bool openEnded = size == kOpenEnded || size == 0;
            dataSize = openEnded ? available : size;
            dataOffset = body;
        }
        if (available < size) break;         // the file ends inside this chunk
        // A 5-byte chunk at 12 has its body at 20 and the next header at 26.
        at = body + available + (size & 1);  // chunks are padded to even sizes
        // The pad byte of a last odd chunk may be missing, which puts at one past the end.
        if (at > bytes.size()) break;
    }
    if (!format || !dataSize) {
        error = "WAVE file without a format or a data chunk";
        return std::nullopt;
    }
    if (format->code != kFormatPcm && format->code != kFormatFloat) {
        error = "WAVE format " + std::to_string(format->code) + " is not PCM or float";
        return std::nullopt;
    }
    // A zero blockAlign would divide by zero below, and the rate limit keeps the cast to int in
    // range.
    if (format->channels == 0 || format->rate == 0 || format->blockAlign == 0 ||
        format->bits == 0 || format->rate > 1'000'000) {
        error = "WAVE format with zero channels, rate, block size or sample size";
        return std::nullopt;
    }
    AudioInfo info;
    info.encoding = format->code == kFormatFloat ? AudioEncoding::Float : AudioEncoding::Pcm;
    info.channels = format->channels;
    info.frequency = int(format->rate);
    info.bitsPerSample = format->bits;
    // blockAlign covers one frame of all channels: 176400 bytes of 16-bit stereo, 4 per frame, are
    // 44100 frames.
    info.samples = std::int64_t(*dataSize / format->blockAlign);
    info.dataOffset = dataOffset;
    info.blockAlign = format->blockAlign;
    return info;
}

}  // namespace engine
