/*
 * Lets libvorbisfile decode an Ogg Vorbis stream that lies in memory. Open hands the library
 * callbacks that read, seek and tell over bytes_, sharing the cursor at_, which stays between 0
 * and the size of the bytes. Format queries, Read and Seek then go through file_, and the library
 * moves at_ as it needs.
 */
#include "engine/assets/VorbisFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

std::unique_ptr<VorbisFile> VorbisFile::Open(std::span<const std::uint8_t> bytes,
                                             std::string& error) {
    // Created on the heap before opening, since the library keeps this pointer for the callbacks.
    std::unique_ptr<VorbisFile> file(new VorbisFile(bytes));
    // The close callback is null because the bytes are borrowed: there is nothing to release.
    const ov_callbacks callbacks{&VorbisFile::ReadBytes, &VorbisFile::SeekBytes, nullptr,
                                 &VorbisFile::TellBytes};
    const int code = ov_open_callbacks(file.get(), &file->file_, nullptr, 0, callbacks);
    if (code != 0) {
        error = "unreadable Ogg Vorbis stream (" + Describe(code) + ")";
        return nullptr;
    }
    // Set only after success, so the destructor calls ov_clear only on a stream that did open.
    file->open_ = true;
    return file;
}

VorbisFile::~VorbisFile() {
    if (open_) ov_clear(&file_);
}

int VorbisFile::channels() const {
    const vorbis_info* info = ov_info(const_cast<OggVorbis_File*>(&file_), -1);
    return info ? info->channels : 0;
}

int VorbisFile::rate() const {
    const vorbis_info* info = ov_info(const_cast<OggVorbis_File*>(&file_), -1);
    return info ? int(info->rate) : 0;
}

std::int64_t VorbisFile::frames() const {
    // Link -1 asks for the total over all links; a negative library code becomes -1.
    const ogg_int64_t total = ov_pcm_total(const_cast<OggVorbis_File*>(&file_), -1);
    return total < 0 ? -1 : std::int64_t(total);
}

long VorbisFile::Read(float**& planes, int frames) {
    int section = 0;
    for (;;) {
        const long read = ov_read_float(&file_, &planes, frames, &section);
        // A hole in the data is reported once and skipped, as players do.
        if (read != OV_HOLE) return read;
    }
}

bool VorbisFile::Seek(std::int64_t frame) {
    return ov_pcm_seek(&file_, frame) == 0;
}

std::string VorbisFile::Describe(int code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EBADLINK:
            return "damaged stream link";
        case OV_EINVAL:
            return "invalid stream";
        default:
            return "libvorbisfile error " + std::to_string(code);
    }
}

std::size_t VorbisFile::ReadBytes(void* into, std::size_t size, std::size_t count, void* self) {
    auto& file = *static_cast<VorbisFile*>(self);
    const std::size_t wanted = size * count;
    // A read near the end is short: 4096 bytes wanted with 100 left gives 100, and the next gives
    // 0, the end of the stream.
    const std::size_t n = std::min(wanted, file.bytes_.size() - file.at_);
    std::memcpy(into, file.bytes_.data() + file.at_, n);
    file.at_ += n;
    return size == 0 ? 0 : n / size;
}

int VorbisFile::SeekBytes(void* self, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<VorbisFile*>(self);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(file.at_);
    if (whence == SEEK_END) base = ogg_int64_t(file.bytes_.size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target: in 1000 bytes, SEEK_END with 0 lands on 1000, while 1001
    // is refused and at_ stays put.
    if (target < 0 || target > ogg_int64_t(file.bytes_.size())) return -1;
    file.at_ = std::size_t(target);
    return 0;
}

long VorbisFile::TellBytes(void* self) {
    return long(static_cast<VorbisFile*>(self)->at_);
}

}  // namespace engine
