/*
 * Decodes Ogg Vorbis held in memory into interleaved floats. Open rejects a truncated stream or
 * one without channels or rate before a decoder exists, and Read then gathers as many frames as
 * asked, reporting damage through error_ and -1.
 */
#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>

#include "engine/assets/OggPages.h"

namespace engine {

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(std::span<const std::uint8_t> bytes,
                                                   std::string& error) {
    auto file = VorbisFile::Open(bytes, error);
    if (!file) return nullptr;
    if (!OggPages::Scan(bytes).complete) {
        error = "Ogg Vorbis stream is cut short (it ends without its last page)";
        return nullptr;
    }
    if (file->channels() <= 0 || file->rate() <= 0) {
        error = "Ogg Vorbis stream without channels or rate";
        return nullptr;
    }
    return std::unique_ptr<VorbisDecoder>(new VorbisDecoder(std::move(file)));
}

std::int64_t VorbisDecoder::Read(float* interleaved, std::int64_t frames) {
    const int channels = file_->channels();
    std::int64_t done = 0;
    while (done < frames) {
        float** planes = nullptr;
        // One call may give fewer frames than asked, so the loop continues until 0 marks the end.
        // Samples come as one array per channel and are interleaved below.
        const long n = file_->Read(planes, int(std::min<std::int64_t>(frames - done, INT_MAX)));
        if (n == 0) break;
        if (n < 0) {
            error_ = "damaged Vorbis data (" + VorbisFile::Describe(int(n)) + ")";
            return -1;
        }
        float* out = interleaved + done * channels;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) *out++ = planes[c][i];
        done += n;
    }
    return done;
}

}  // namespace engine
