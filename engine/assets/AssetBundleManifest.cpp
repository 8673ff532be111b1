/*
 * Keeps the graph of which bundle depends on which, and converts it to and from a binary payload.
 * Names are lower-cased on entry and on lookup, and each gets an index that is its position in two
 * parallel tables, names and dependency lists. The links are stored as such indexes. Reading a
 * payload checks sizes, names and indexes before a manifest is handed out.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/assets/ByteReader.h"
#include "engine/assets/ByteWriter.h"

namespace engine {

namespace {

constexpr std::uint8_t kMagic[4] = {'G', 'C', 'M', 'F'};
constexpr std::uint16_t kVersion = 1;

// Changes only the ASCII letters A to Z; other bytes stay as they are, whatever the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

AssetBundleManifest::AssetBundleManifest(std::string name) : Asset(std::move(name)) {}

// Returns the index of a name, adding it if new. All three containers grow together, so index_
// keeps pointing at the right row of names_ and dependencies_. The caller must pass the name in
// lower case.
std::size_t AssetBundleManifest::Declare(std::string name) {
    auto [it, added] = index_.try_emplace(std::move(name), names_.size());
    if (added) {
        names_.push_back(it->first);
        dependencies_.emplace_back();
    }
    return it->second;
}

void AssetBundleManifest::AddBundle(std::string_view bundle,
                                    const std::vector<std::string>& dependencies) {
    const std::size_t self = Declare(Lower(bundle));
    for (const auto& dependency : dependencies) {
        const std::size_t other = Declare(Lower(dependency));
        // Taken only after Declare, which may grow dependencies_ and leave an earlier reference
        // dangling.
        auto& list = dependencies_[self];
        if (other != self && std::find(list.begin(), list.end(), other) == list.end())
            list.push_back(other);
    }
}

const std::vector<std::size_t>* AssetBundleManifest::DependenciesOf(std::string_view bundle) const {
    auto it = index_.find(Lower(bundle));
    return it == index_.end() ? nullptr : &dependencies_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    return names_;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    if (const auto* list = DependenciesOf(bundle)) {
        for (std::size_t i : *list) out.push_back(names_[i]);
    }
    return out;
}

// Walks depth first, listing each bundle once and leaving out the starting one, even in a cycle.
// If A needs B and C, and B needs D, the result is B, D, C. An unknown bundle gives an empty list,
// just like one without dependencies.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    auto it = index_.find(Lower(bundle));
    if (it == index_.end()) return out;
    std::vector<bool> seen(names_.size(), false);
    seen[it->second] = true;
    // An explicit stack of (bundle, next dependency to visit) keeps deep
    // chains from exhausting the call stack.
    std::vector<std::pair<std::size_t, std::size_t>> stack{{it->second, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const auto& list = dependencies_[node];
        if (next == list.size()) {
            stack.pop_back();
            continue;
        }
        // The position is advanced before the push below, which may move the stack's storage and
        // invalidate node and next.
        const std::size_t dependency = list[next++];
        if (seen[dependency]) continue;
        seen[dependency] = true;
        out.push_back(names_[dependency]);
        stack.emplace_back(dependency, 0);
    }
    return out;
}

std::vector<std::uint8_t> AssetBundleManifest::Serialize() const {
    ByteWriter out;
    out.Bytes(kMagic);
    out.U16(kVersion);
    out.U16(0);
    out.U32(std::uint32_t(names_.size()));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        out.U16(std::uint16_t(names_[i].size()));
        out.String(names_[i]);
        out.U32(std::uint32_t(dependencies_[i].size()));
        for (std::size_t d : dependencies_[i]) out.U32(std::uint32_t(d));
    }
    return std::move(out.bytes());
}

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::FromPayload(
    std::string name, std::span<const std::uint8_t> payload, std::string& error) {
    // The fixed header takes 12 bytes: 4 of magic, 2 of version, 2 reserved and 4 of count. This
    // check also covers the three reads below.
    if (payload.size() < 12 || std::memcmp(payload.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a bundle manifest";
        return nullptr;
    }
    ByteReader r(payload.subspan(sizeof kMagic));
    std::uint16_t version = 0;
    std::uint16_t reserved = 0;
    std::uint32_t count = 0;
    r.U16(version);
    r.U16(reserved);
    r.U32(count);
    if (version != kVersion) {
        error = "unsupported manifest version " + std::to_string(version);
        return nullptr;
    }
    // Each bundle takes at least its two length fields.
    if (count > r.remaining() / 6) {
        error = "manifest bundle count does not fit the payload";
        return nullptr;
    }
    auto manifest = std::make_unique<AssetBundleManifest>(std::move(name));
    std::vector<std::vector<std::uint32_t>> links(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t length = 0;
        std::string bundle;
        std::uint32_t dependencyCount = 0;
        // Each dependency takes 4 bytes, so 10 bytes left allow at most 2. Passing this bounds the
        // resize below and ensures that its reads have enough data.
        if (!r.U16(length) || !r.String(length, bundle) || !r.U32(dependencyCount) ||
            dependencyCount > r.remaining() / 4) {
            error = "manifest entry " + std::to_string(i) + " is cut off";
            return nullptr;
        }
        // Refusing repeated names makes each Declare add a row, so entry i of the payload gets
        // index i, which the links depend on.
        if (bundle.empty() || bundle != Lower(bundle) || manifest->index_.count(bundle)) {
            error = "manifest entry " + std::to_string(i) +
                    " has an empty, upper-case or repeated name";
            return nullptr;
        }
        manifest->Declare(std::move(bundle));
        links[i].resize(dependencyCount);
        for (auto& d : links[i]) r.U32(d);
    }
    if (r.remaining() != 0) {
        error = "manifest has trailing bytes";
        return nullptr;
    }
    // Links are checked in a second pass because an entry may depend on one that comes later. An
    // index outside the table or pointing to itself rejects the manifest, while a repeated one is
    // simply kept once.
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint32_t d : links[i]) {
            if (d >= count || d == i) {
                error = "manifest entry " + std::to_string(i) + " depends on a bad index";
                return nullptr;
            }
            auto& list = manifest->dependencies_[i];
            if (std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
        }
    }
    return manifest;
}

}  // namespace engine
