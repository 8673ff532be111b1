#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/JsonDocument.h"

namespace engine {

// An object template: a JSON document of objects, components and field
// values. Instantiating it is the template loader's job (engine/serialize,
// through the type registry), which reads document(); this class only
// guarantees the document parsed.
class GameObjectTemplate final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Template;

    GameObjectTemplate(std::string name, JsonDocument document);
    std::string_view TypeName() const override { return "GameObjectTemplate"; }
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<GameObjectTemplate> FromPayload(std::string name,
                                                           std::span<const std::uint8_t> payload,
                                                           std::string& error);

    const JsonDocument& document() const { return document_; }

  private:
    JsonDocument document_;
};

}  // namespace engine
