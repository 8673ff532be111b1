/*
 * Collects named payloads and lays them out as one bundle: optional prefix, header, entry table,
 * then the payload bytes. Add refuses entries that the table could not represent or tell apart,
 * and Write makes no checks of its own. WriteFile sends the result of Write to disk.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/ByteWriter.h"

namespace engine {

namespace layout = bundle_format;

bool AssetBundleWriter::Add(std::string name, std::string path, AssetKind kind,
                            std::vector<std::uint8_t> bytes) {
    // Name and path lengths are stored as 16-bit numbers, so 65535 bytes is the limit. An empty
    // path passes, an empty name does not.
    constexpr std::size_t kMaxText = std::numeric_limits<std::uint16_t>::max();
    if (name.empty() || name.size() > kMaxText || path.size() > kMaxText) return false;
    if (kind == AssetKind::Any) return false;
    // A name may occur once for each kind, so a Texture and a Sprite can share one.
    const bool taken = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.name == name && e.kind == kind;
    });
    if (taken) return false;
    entries_.push_back({std::move(name), std::move(path), kind, std::move(bytes)});
    return true;
}

bool AssetBundleWriter::Add(std::string name, std::string path, AssetKind kind,
                            std::string_view bytes) {
    return Add(std::move(name), std::move(path), kind,
               std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> AssetBundleWriter::Write(std::span<const std::uint8_t> prefix) const {
    std::vector<const Entry*> order;
    for (const auto& e : entries_) order.push_back(&e);
    // Name and kind together are unique, so this order is total and the unstable std::sort still
    // gives one result.
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->name != b->name) return a->name < b->name;
        return a->kind < b->kind;
    });

    // kMinEntrySize must equal the fixed fields written below, 2 + 2 + 2 + 2 + 8 + 8 = 24 bytes,
    // or the payload offsets would be wrong.
    std::uint64_t tableSize = 0;
    for (const Entry* e : order)
        tableSize += layout::kMinEntrySize + e->name.size() + e->path.size();
    std::uint64_t payloadOffset = layout::kHeaderSize + tableSize;
    std::uint64_t bundleSize = payloadOffset;
    for (const Entry* e : order) bundleSize += e->bytes.size();

    ByteWriter out;
    out.Bytes(prefix);
    out.Bytes(layout::kMagic);
    out.U16(layout::kVersion);
    out.U16(0);  // flags
    out.U32(std::uint32_t(order.size()));
    out.U32(std::uint32_t(tableSize));
    out.U64(bundleSize);
    for (const Entry* e : order) {
        out.U16(std::uint16_t(e->name.size()));
        out.String(e->name);
        out.U16(std::uint16_t(e->path.size()));
        out.String(e->path);
        out.U16(std::uint16_t(e->kind));
        out.U16(0);  // reserved
        // Offsets count from the start of the header, not of the prefix. With payloads of 10 and 5
        // bytes, the second offset is 10 above the first.
        out.U64(payloadOffset);
        out.U64(e->bytes.size());
        payloadOffset += e->bytes.size();
    }
    for (const Entry* e : order) out.Bytes(e->bytes);
    return std::move(out.bytes());
}

std::vector<std::uint8_t> AssetBundleWriter::Write(std::size_t prefixSize) const {
    return Write(std::vector<std::uint8_t>(prefixSize, 0));
}

bool AssetBundleWriter::WriteFile(const std::string& path, std::span<const std::uint8_t> prefix,
                                  std::string& error) const {
    const auto bytes = Write(prefix);
    // Opening with trunc drops the contents of an existing file. A failed open skips the write and
    // ends in the same check below.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
