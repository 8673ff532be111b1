#pragma once

#include <cstddef>
#include <cstdint>

// Constants of the bundle file layout (docs/formats-bundles.md).
namespace engine::bundle_format {

inline constexpr std::uint8_t kMagic[4] = {'G', 'C', 'A', 'B'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 24;
// name length, path length, kind, reserved, offset, size: without the strings.
inline constexpr std::size_t kMinEntrySize = 2 + 2 + 2 + 2 + 8 + 8;
// Prefixed bundles carry this many bytes ahead of the header.
inline constexpr std::size_t kPrefixSize = 18;

}  // namespace engine::bundle_format
