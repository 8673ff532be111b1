/*
 * Reads WAV sample data straight from the file's bytes and turns each sample into a float. Open
 * checks the header's sample format, block size and data range against the bytes, and Read and
 * Sample rely on those checks when they step through memory. The decoder keeps a view, not a copy,
 * so the bytes must outlive it.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool Supported(const AudioInfo& info) {
    if (info.encoding == AudioEncoding::Float)
        return info.bitsPerSample == 32 || info.bitsPerSample == 64;
    return info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 24 ||
           info.bitsPerSample == 32;
}

}  // namespace

std::unique_ptr<WavDecoder> WavDecoder::Open(std::span<const std::uint8_t> bytes,
                                             const AudioInfo& info, std::string& error) {
    if (!Supported(info)) {
        error = std::to_string(info.bitsPerSample) + "-bit " +
                (info.encoding == AudioEncoding::Float ? "float" : "integer") +
                " WAV samples are not supported";
        return nullptr;
    }
    // Read steps by sample width and finds its start by blockAlign, so the two must agree: 2
    // channels of 16 bits need 4 bytes.
    if (info.blockAlign != info.channels * info.bitsPerSample / 8) {
        error = "WAV block size " + std::to_string(info.blockAlign) + " does not fit " +
                std::to_string(info.channels) + " channels of " +
                std::to_string(info.bitsPerSample) + " bits";
        return nullptr;
    }
    if (info.dataOffset > bytes.size()) {
        error = "WAV data starts past the end of the file";
        return nullptr;
    }
    const std::size_t size = std::size_t(info.samples) * std::size_t(info.blockAlign);
    const std::size_t available = bytes.size() - info.dataOffset;
    if (size > available) {
        error = "WAV data is cut short (" + std::to_string(available) + " of " +
                std::to_string(size) + " bytes)";
        return nullptr;
    }
    // Cut to the stated size, so chunks following the sample data are not played as sound.
    const auto data = bytes.subspan(info.dataOffset, size);
    return std::unique_ptr<WavDecoder>(new WavDecoder(data, info));
}

float WavDecoder::Sample(const std::uint8_t* at) const {
    switch (info_.bitsPerSample) {
        case 8:
            // Eight-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return float((int(at[0]) - 128) / 128.0);
        case 16: {
            // Bytes are joined low first, as WAV stores them, whatever the machine's own order.
            // The signed cast then makes 0x8000 into -32768, which gives -1.
            const auto v = std::int16_t(std::uint16_t(at[0] | at[1] << 8));
            return float(v / 32768.0);
        }
        case 24: {
            // Sign-extend through the top byte of a 32-bit word.
            const auto v = std::int32_t(std::uint32_t(at[0] << 8 | at[1] << 16 | at[2] << 24)) >> 8;
            // Bytes 00 00 80 form 0x80000000, which shifts down to -8388608 and gives -1.
            return float(v / 8388608.0);
        }
        case 32: {
            std::uint32_t bits = std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                                 std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
            if (info_.encoding == AudioEncoding::Float) {
                float f;
                std::memcpy(&f, &bits, 4);
                return std::isfinite(f) ? f : 0.0f;  // the limiter cannot bound a NaN
            }
            return float(std::int32_t(bits) / 2147483648.0);
        }
        // Only 64-bit floats get here, since Supported admits no other remaining width. The loop
        // starts at the last byte because it is the highest.
        default: {
            std::uint64_t bits = 0;
            for (int i = 7; i >= 0; --i) bits = bits << 8 | at[i];
            double d;
            std::memcpy(&d, &bits, 8);
            return std::isfinite(d) ? float(d) : 0.0f;
        }
    }
}

std::int64_t WavDecoder::Read(float* interleaved, std::int64_t frames) {
    const std::int64_t total = std::int64_t(data_.size()) / info_.blockAlign;
    // Near the end this gives what is left: with 1000 frames in all and 900 read, asking for 256
    // returns 100, and the next call 0.
    const std::int64_t n = std::clamp<std::int64_t>(total - frame_, 0, frames);
    const int width = info_.bitsPerSample / 8;
    const std::uint8_t* at = data_.data() + frame_ * info_.blockAlign;
    for (std::int64_t i = 0; i < n * info_.channels; ++i, at += width) interleaved[i] = Sample(at);
    frame_ += n;
    return n;
}

bool WavDecoder::Seek(std::int64_t frame) {
    // Seeking to the frame just past the last is allowed, and the next Read returns 0.
    if (frame < 0 || frame > std::int64_t(data_.size()) / info_.blockAlign) return false;
    frame_ = frame;
    return true;
}

}  // namespace engine
