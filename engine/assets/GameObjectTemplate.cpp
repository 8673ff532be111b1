/*
 * Loads a template document into an object tree and makes copies of that tree on request; the root
 * must not be null, because Instantiate dereferences it unchecked.
 */
#include "engine/assets/GameObjectTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/Document.h"
#include "engine/serialize/Instantiate.h"

namespace engine {

GameObjectTemplate::GameObjectTemplate(std::string name, std::unique_ptr<SceneObject> root)
    : Asset(std::move(name)), root_(std::move(root)) {}

GameObjectTemplate::~GameObjectTemplate() = default;

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::FromPayload(
    std::string name, std::span<const std::uint8_t> payload, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    // name is still needed here, so it is moved only in the return below.
    auto loaded = LoadTemplate(text, name);
    if (!loaded) {
        error = std::move(loaded.error);
        return nullptr;
    }
    return std::make_unique<GameObjectTemplate>(std::move(name), std::move(loaded.root));
}

SceneObject* GameObjectTemplate::Instantiate(SceneObject* parent) const {
    // The qualifier is required: inside the class, plain Instantiate would find this member and
    // hide the free function.
    return engine::Instantiate(*root_, parent);
}

}  // namespace engine
