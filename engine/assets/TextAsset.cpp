/*
 * Copies the payload into one string that backs both the text and the byte view, so neither view
 * may outlive the asset.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::span<const std::uint8_t> bytes)
    : Asset(std::move(name)), bytes_(bytes.begin(), bytes.end()) {}

std::span<const std::uint8_t> TextAsset::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
}

}  // namespace engine
