/*
 * Turns the raw bytes of a bundle into a checked table of entries and answers lookups on it. Parse
 * works from the outside in: the fixed header, then the sizes that header announces, then the
 * table entries through ReadEntry. The first check that fails ends it with a reason in error.
 * Because the ranges are proven there, Payload can cut its spans after checking only the index.
 * The result shares ownership of the source, since its span points into the source's bytes.
 */
#include "engine/assets/BundleContents.h"

#include <algorithm>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/ByteReader.h"

namespace engine {

namespace {

namespace layout = bundle_format;

bool KindMatches(AssetKind wanted, AssetKind actual) {
    return wanted == AssetKind::Any || wanted == actual;
}

// Fields are read in file order, and each string directly follows its own 16-bit length. False
// means the table ended early; entry may then be partly filled, so the caller must drop it. The
// reserved field is read only to move past it.
bool ReadEntry(ByteReader& reader, BundleEntry& entry) {
    std::uint16_t nameLength = 0;
    std::uint16_t pathLength = 0;
    std::uint16_t kind = 0;
    std::uint16_t reserved = 0;
    if (!reader.U16(nameLength) || !reader.String(nameLength, entry.name)) return false;
    if (!reader.U16(pathLength) || !reader.String(pathLength, entry.path)) return false;
    if (!reader.U16(kind) || !reader.U16(reserved)) return false;
    entry.kind = AssetKind(kind);
    return reader.U64(entry.offset) && reader.U64(entry.size);
}

}  // namespace

BundleContents::BundleContents(std::shared_ptr<const ByteSource> source,
                               std::span<const std::uint8_t> bundle,
                               std::vector<BundleEntry> entries)
    : source_(std::move(source)), bundle_(bundle), entries_(std::move(entries)) {}

std::optional<BundleContents> BundleContents::Parse(std::shared_ptr<const ByteSource> source,
                                                    std::uint64_t offset, std::string& error) {
    if (!source) {
        error = "no bytes";
        return std::nullopt;
    }
    const auto all = source->bytes();
    if (offset > all.size()) {
        error = "offset " + std::to_string(offset) + " is past the end of the " +
                std::to_string(all.size()) + "-byte file";
        return std::nullopt;
    }
    const auto bundle = all.subspan(std::size_t(offset));
    if (bundle.size() < layout::kHeaderSize) {
        error = "too short for a bundle header";
        return std::nullopt;
    }
    if (!std::equal(std::begin(layout::kMagic), std::end(layout::kMagic), bundle.begin())) {
        error = "not a bundle (bad magic)";
        return std::nullopt;
    }
    // The magic takes 4 of the 24 header bytes and the fields below take 2 + 2 + 4 + 4 + 8 = 20,
    // exactly the rest. The size check above therefore guarantees these reads, which is why their
    // results are not tested.
    ByteReader header(
        bundle.subspan(sizeof layout::kMagic, layout::kHeaderSize - sizeof layout::kMagic));
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint32_t count = 0;
    std::uint32_t tableSize = 0;
    std::uint64_t bundleSize = 0;
    header.U16(version);
    header.U16(flags);
    header.U32(count);
    header.U32(tableSize);
    header.U64(bundleSize);
    if (version != layout::kVersion) {
        error = "unsupported bundle version " + std::to_string(version);
        return std::nullopt;
    }
    if (flags != 0) {
        error = "unknown bundle flags " + std::to_string(flags);
        return std::nullopt;
    }
    if (bundleSize > bundle.size()) {
        error = "truncated: the header announces " + std::to_string(bundleSize) +
                " bytes, the file has " + std::to_string(bundle.size());
        return std::nullopt;
    }
    // Added in 64 bits so that a tableSize near the 32-bit limit cannot wrap. With the check on
    // bundleSize above, this keeps the table's subspan in range.
    const std::uint64_t tableEnd = layout::kHeaderSize + std::uint64_t(tableSize);
    if (tableEnd > bundleSize) {
        error = "the entry table runs past the end of the bundle";
        return std::nullopt;
    }
    // An entry needs at least 24 bytes, so a 100-byte table holds at most 4 and a count of 5 is
    // refused. This also ties the reserve below to the table's real size, not to whatever number
    // the header claims.
    if (count > tableSize / layout::kMinEntrySize) {
        error = "entry count " + std::to_string(count) + " does not fit the table";
        return std::nullopt;
    }

    ByteReader table(bundle.subspan(layout::kHeaderSize, tableSize));
    std::vector<BundleEntry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        if (!ReadEntry(table, entry)) {
            error = "entry " + std::to_string(i) + " is cut off";
            return std::nullopt;
        }
        if (entry.name.empty()) {
            error = "entry " + std::to_string(i) + " has no name";
            return std::nullopt;
        }
        // Written so that neither side can overflow: offset <= bundleSize first.
        if (entry.offset < tableEnd || entry.offset > bundleSize ||
            entry.size > bundleSize - entry.offset) {
            error = "entry \"" + entry.name + "\" points outside the bundle";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    if (table.remaining() != 0) {
        error = "the entry table has " + std::to_string(table.remaining()) + " stray bytes";
        return std::nullopt;
    }
    // Moving the shared pointer leaves the bytes where they are, so the span stays valid. It is
    // cut to bundleSize; bytes of the file after that are ignored.
    return BundleContents(std::move(source), bundle.first(std::size_t(bundleSize)),
                          std::move(entries));
}

std::span<const std::uint8_t> BundleContents::Payload(std::size_t index) const {
    // An index out of range gives an empty span, the same result as an entry of size 0.
    if (index >= entries_.size()) return {};
    const auto& e = entries_[index];
    return bundle_.subspan(std::size_t(e.offset), std::size_t(e.size));
}

std::optional<std::size_t> BundleContents::Find(std::string_view name, AssetKind kind) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name && KindMatches(kind, entries_[i].kind)) return i;
    }
    // A separate pass, so that a short name anywhere in the table beats a path: if entry 0 has the
    // path "x" and entry 1 the name "x", the result is 1. Entries without a path are skipped, and
    // Parse admits no empty short names, so an empty name finds nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].path.empty() && entries_[i].path == name &&
            KindMatches(kind, entries_[i].kind))
            return i;
    }
    return std::nullopt;
}

}  // namespace engine
