#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The immutable bytes of one opened bundle: a memory-mapped file or a buffer
// handed over by the caller. Shared by the bundle and its payload views, and
// safe to build on a worker thread.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::span<const std::uint8_t> bytes() const = 0;

    static std::shared_ptr<const ByteSource> FromBytes(std::vector<std::uint8_t> bytes);
    // Maps the file read-only; null with the reason when it cannot be opened.
    static std::shared_ptr<const ByteSource> FromFile(const std::string& path, std::string& error);
};

}  // namespace engine
