/*
 * Fills an AudioInfo for an Ogg Vorbis file. Read checks the signature, opens the bytes through
 * VorbisFile and takes channels, rate and length from it; a failure returns nullopt with the
 * reason in error.
 */
#include "engine/assets/VorbisReader.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/OggPages.h"
#include "engine/assets/VorbisFile.h"

namespace engine {

bool VorbisReader::LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    // Tells the container only: Ogg with another codec passes here and fails in VorbisFile::Open.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<AudioInfo> VorbisReader::Read(std::span<const std::uint8_t> bytes,
                                            std::string& error) {
    if (!LooksLikeOgg(bytes)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    auto file = VorbisFile::Open(bytes, error);
    if (!file) return std::nullopt;
    if (file->channels() <= 0 || file->rate() <= 0) {
        error = "Ogg Vorbis stream without channels or rate";
        return std::nullopt;
    }
    AudioInfo info;
    info.encoding = AudioEncoding::Vorbis;
    info.channels = file->channels();
    info.frequency = file->rate();
    // A file cut short has no stream length: it states what its last whole page reaches.
    std::int64_t frames = file->frames();
    if (frames < 0) frames = OggPages::Scan(bytes).lastGranule;
    // A negative scan result becomes a length of 0.
    info.samples = std::max<std::int64_t>(frames, 0);
    return info;
}

}  // namespace engine
