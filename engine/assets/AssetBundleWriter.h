#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace engine {

// Builds bundle files for the content build. The output depends only on the
// set of entries, not on the order they were added in: entries are stored
// sorted by short name (bytewise), then kind.
class AssetBundleWriter {
  public:
    // False (and nothing added) for an empty or over-long name or path, the
    // kind Any, or a short name already used for this kind.
    bool Add(std::string name, std::string path, AssetKind kind, std::vector<std::uint8_t> bytes);
    bool Add(std::string name, std::string path, AssetKind kind, std::string_view bytes);

    std::size_t size() const { return entries_.size(); }

    // The bundle, after `prefix` (copied as it is; readers skip it by offset).
    std::vector<std::uint8_t> Write(std::span<const std::uint8_t> prefix = {}) const;
    // Same, with prefixSize zero bytes in front.
    std::vector<std::uint8_t> Write(std::size_t prefixSize) const;
    bool WriteFile(const std::string& path, std::span<const std::uint8_t> prefix,
                   std::string& error) const;

  private:
    struct Entry {
        std::string name;
        std::string path;
        AssetKind kind;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
