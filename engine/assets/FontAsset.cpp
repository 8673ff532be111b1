/*
 * Turns a payload into a font asset by testing its first bytes against four known signatures and,
 * on a match, copying them. Nothing past the signature is examined, so a damaged font with a good
 * start is still accepted here.
 */
#include "engine/assets/FontAsset.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

bool HasFontSignature(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::array<std::uint8_t, 4>, 4> kSignatures{{
        {0x00, 0x01, 0x00, 0x00},  // TrueType outlines
        {'t', 'r', 'u', 'e'},      // TrueType, older Apple tag
        {'O', 'T', 'T', 'O'},      // OpenType with CFF outlines
        {'t', 't', 'c', 'f'},      // collection
    }};
    // Must come before the comparison: std::equal reads four bytes from the payload unchecked, so
    // an empty or tiny one would be read past its end.
    if (bytes.size() < 12) return false;  // the smallest table directory
    return std::any_of(kSignatures.begin(), kSignatures.end(), [&](const auto& sig) {
        return std::equal(sig.begin(), sig.end(), bytes.begin());
    });
}

}  // namespace

FontAsset::FontAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name)), bytes_(std::move(bytes)) {}

std::unique_ptr<FontAsset> FontAsset::FromPayload(std::string name,
                                                  std::span<const std::uint8_t> payload,
                                                  std::string& error) {
    if (!HasFontSignature(payload)) {
        error = "not a TrueType or OpenType font";
        return nullptr;
    }
    // The payload is only a view, so the asset takes its own copy of the bytes.
    return std::make_unique<FontAsset>(std::move(name),
                                       std::vector<std::uint8_t>(payload.begin(), payload.end()));
}

}  // namespace engine
