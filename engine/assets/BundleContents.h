#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/ByteSource.h"

namespace engine {

struct BundleEntry {
    std::string name;  // short name
    std::string path;  // authoring path; may be empty
    AssetKind kind = AssetKind::Text;
    std::uint64_t offset = 0;  // from the start of the header
    std::uint64_t size = 0;
};

// A validated entry table over the bundle's bytes. Plain data: it can be
// parsed on a worker thread and handed to the main thread.
class BundleContents {
  public:
    // The bundle starts `offset` bytes into the source. None with the reason
    // when the bytes are not a well-formed bundle; every entry of a result
    // lies inside the source.
    static std::optional<BundleContents> Parse(std::shared_ptr<const ByteSource> source,
                                               std::uint64_t offset, std::string& error);

    const std::vector<BundleEntry>& entries() const { return entries_; }
    std::span<const std::uint8_t> Payload(std::size_t index) const;

    // Index of the entry answering to name with a matching kind: short names
    // first, then authoring paths, each in table order; none when absent.
    std::optional<std::size_t> Find(std::string_view name, AssetKind kind) const;

  private:
    BundleContents(std::shared_ptr<const ByteSource> source, std::span<const std::uint8_t> bundle,
                   std::vector<BundleEntry> entries);

    std::shared_ptr<const ByteSource> source_;
    std::span<const std::uint8_t> bundle_;  // from the header on
    std::vector<BundleEntry> entries_;
};

}  // namespace engine
