/*
 * Decodes integers and strings from a byte span by moving one cursor forward. position_ never
 * exceeds the size of the span, so remaining() cannot wrap. The checks compare a length with
 * remaining() instead of adding it to the position, because that sum could overflow.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Bounds-checked little-endian reads over untrusted bytes. A read that would
// pass the end fails, leaves the position alone and returns false.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    bool U16(std::uint16_t& out) { return Little(out); }
    bool U32(std::uint32_t& out) { return Little(out); }
    bool U64(std::uint64_t& out) { return Little(out); }

    bool String(std::size_t length, std::string& out) {
        if (length > remaining()) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return true;
    }
    bool Skip(std::size_t length) {
        if (length > remaining()) return false;
        position_ += length;
        return true;
    }

  private:
    // Assembles the value lowest byte first, whatever the host's byte order: 0x34, 0x12 gives
    // 0x1234. The cast to T must come before the shift, as a 64-bit value needs shifts of up to 56
    // bits.
    template <class T>
    bool Little(T& out) {
        if (sizeof(T) > remaining()) return false;
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= T(bytes_[position_ + i]) << (8 * i);
        }
        position_ += sizeof(T);
        out = value;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace engine
