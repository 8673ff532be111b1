#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class SceneObject;

// An object template: its document loaded through the type registry into a
// detached tree (no behaviour of it runs). Instances are copies of root().
class GameObjectTemplate final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Template;

    GameObjectTemplate(std::string name, std::unique_ptr<SceneObject> root);
    ~GameObjectTemplate() override;
    std::string_view TypeName() const override { return "GameObjectTemplate"; }
    AssetKind kind() const override { return kKind; }

    // The payload is a template document (docs/formats.md); asset references
    // in it resolve through the open bundles.
    static std::unique_ptr<GameObjectTemplate> FromPayload(std::string name,
                                                           std::span<const std::uint8_t> payload,
                                                           std::string& error);

    const SceneObject& root() const { return *root_; }
    // A placed copy under parent (or in the active scene); null when there is
    // nowhere to place it.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

  private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine
