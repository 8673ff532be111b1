/*
 * Parses the payload and moves the resulting document into a new asset. Tracks and clips are not
 * examined here, so a payload that parses becomes an asset whatever its structure.
 */
#include "engine/assets/TimelineAsset.h"

namespace engine {

TimelineAsset::TimelineAsset(std::string name, JsonDocument document)
    : Asset(std::move(name)), document_(std::move(document)) {}

std::unique_ptr<TimelineAsset> TimelineAsset::FromPayload(std::string name,
                                                          std::span<const std::uint8_t> payload,
                                                          std::string& error) {
    auto document = JsonDocument::Parse(payload, error);
    if (!document) return nullptr;
    return std::make_unique<TimelineAsset>(std::move(name), std::move(*document));
}

}  // namespace engine
