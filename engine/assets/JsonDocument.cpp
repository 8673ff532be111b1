/*
 * Parses a payload through json_payload and copies its text beside the tree, so the document does
 * not depend on the payload bytes afterwards.
 */
#include "engine/assets/JsonDocument.h"

#include "engine/assets/JsonPayload.h"

namespace engine {

JsonDocument::JsonDocument(std::unique_ptr<nlohmann::json> root, std::string text)
    : root_(std::move(root)), text_(std::move(text)) {}
// Defaulted here, where nlohmann::json is a complete type. A move hands over the tree's pointer,
// so root() must not be called on a moved-from document.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::Parse(std::span<const std::uint8_t> bytes,
                                                std::string& error) {
    auto root = json_payload::Parse(bytes, error);
    if (!root) return std::nullopt;
    return JsonDocument(std::make_unique<nlohmann::json>(std::move(*root)),
                        std::string(bytes.begin(), bytes.end()));
}

}  // namespace engine
