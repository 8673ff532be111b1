/*
 * Builds a binary buffer by appending to one growing vector.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Little-endian appends, the counterpart of ByteReader.
class ByteWriter {
  public:
    void U16(std::uint16_t v) { Little(v); }
    void U32(std::uint32_t v) { Little(v); }
    void U64(std::uint64_t v) { Little(v); }
    // The span must not point into this writer's own buffer, which may move as it grows.
    void Bytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    // Writes no length or terminator; a caller that wants to read it back must store the length
    // itself.
    void String(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    template <class T>
    void Little(T v) {
        // Lowest byte first: 0x1234 is stored as 0x34, 0x12.
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(std::uint8_t(v >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
