/*
 * Stores shader parameters in one map per type and reads them back by name, with a default for a
 * name that was never set. The maps are independent, so one name can hold both a float and a
 * colour.
 */
#include "engine/assets/Material.h"

namespace engine {

namespace {
template <class Map>
auto Lookup(const Map& map, const std::string& key) -> typename Map::mapped_type {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

// The Object base is initialised before shaderName_, so an empty name copies shaderName before the
// move empties it.
Material::Material(std::string shaderName, std::string name)
    : Object(name.empty() ? shaderName : std::move(name)), shaderName_(std::move(shaderName)) {}

// Textures are shared, not duplicated: the copied Refs point at the same Texture objects.
std::unique_ptr<Material> Material::CopyOf(const Material& other) {
    auto copy = std::make_unique<Material>(other.shaderName_, other.name());
    copy->renderQueue_ = other.renderQueue_;
    copy->floats_ = other.floats_;
    copy->colors_ = other.colors_;
    copy->vectors_ = other.vectors_;
    copy->textures_ = other.textures_;
    copy->matrices_ = other.matrices_;
    return copy;
}

float Material::GetFloat(const std::string& property) const {
    return Lookup(floats_, property);
}
Color Material::GetColor(const std::string& property) const {
    return Lookup(colors_, property);
}
Vector4 Material::GetVector(const std::string& property) const {
    return Lookup(vectors_, property);
}
Texture* Material::GetTexture(const std::string& property) const {
    return Lookup(textures_, property).get();
}

// Does not go through Lookup, so that an absent matrix reads as identity and not as a
// value-initialised one.
Matrix4x4 Material::GetMatrix(const std::string& property) const {
    auto it = matrices_.find(property);
    return it == matrices_.end() ? Matrix4x4::identity : it->second;
}

// Tells a parameter set to zero from one never set, which the getters cannot. A texture set to
// null also counts as present.
bool Material::HasProperty(const std::string& property) const {
    return floats_.contains(property) || colors_.contains(property) ||
           vectors_.contains(property) || textures_.contains(property) ||
           matrices_.contains(property);
}

}  // namespace engine
