#include "engine/assets/GameObjectTemplate.h"

namespace engine {

GameObjectTemplate::GameObjectTemplate(std::string name, JsonDocument document)
    : Asset(std::move(name)), document_(std::move(document)) {}

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::FromPayload(
    std::string name, std::span<const std::uint8_t> payload, std::string& error) {
    auto document = JsonDocument::Parse(payload, error);
    if (!document) return nullptr;
    return std::make_unique<GameObjectTemplate>(std::move(name), std::move(*document));
}

}  // namespace engine
