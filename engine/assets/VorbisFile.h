#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// An Ogg Vorbis stream read by libvorbisfile from bytes in memory (seekable).
// The bytes must outlive the file.
class VorbisFile {
  public:
    static std::unique_ptr<VorbisFile> Open(std::span<const std::uint8_t> bytes,
                                            std::string& error);
    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int channels() const;
    int rate() const;
    std::int64_t frames() const;  // -1 when the stream cannot tell

    // Up to `frames` frames as planar floats (libvorbisfile's buffers, valid until
    // the next call): the count read, 0 at the end, a negative libvorbisfile code
    // on a damaged stream.
    long Read(float**& planes, int frames);
    bool Seek(std::int64_t frame);

    static std::string Describe(int code);

  private:
    explicit VorbisFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    static std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* self);
    static int SeekBytes(void* self, ogg_int64_t offset, int whence);
    static long TellBytes(void* self);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace engine
