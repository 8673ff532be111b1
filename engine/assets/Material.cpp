/*
 * Builds materials from JSON, copies them and manages their keyword list. FromPayload reads the
 * shader and queue itself, sends keywords through EnableKeyword and leaves the parameters to
 * material_payload::ReadProperties; a failure at any step drops the half-built material. Textures
 * bound by object live in textures_, apart from properties_, so a freshly loaded material has none
 * until code sets them.
 */
#include "engine/assets/Material.h"

#include <algorithm>

#include "engine/assets/JsonPayload.h"
#include "engine/assets/MaterialPayload.h"

namespace engine {

namespace jp = json_payload;

Material::Material(std::string name, std::string shaderName)
    : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}

// Copies member by member, so a field added to the class must be added here as well. The copy gets
// its own texture map, but the map refers to the same Texture objects.
std::unique_ptr<Material> Material::CopyOf(const Material& other) {
    auto copy = std::make_unique<Material>(other.name(), other.shaderName_);
    copy->renderQueue_ = other.renderQueue_;
    copy->keywords_ = other.keywords_;
    copy->properties_ = other.properties_;
    copy->textures_ = other.textures_;
    return copy;
}

// Null when nothing is bound by object; texture names from a payload are not consulted.
Texture* Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Material> Material::FromPayload(std::string name,
                                                std::span<const std::uint8_t> payload,
                                                std::string& error) {
    auto doc = jp::Parse(payload, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = "material payload is not a JSON object";
        return nullptr;
    }
    auto material = std::make_unique<Material>(std::move(name));
    // Stays -1 when the member is absent. The range is checked while the value is still a float,
    // because converting one that does not fit an int is undefined.
    float queue = -1;
    if (!jp::String(*doc, "shader", material->shaderName_) ||
        !jp::Number(*doc, "renderQueue", queue) || queue < -1 || queue > 100000) {
        error = "material \"shader\" or \"renderQueue\" of the wrong shape";
        return nullptr;
    }
    material->renderQueue_ = int(queue);
    if (auto it = doc->find("keywords"); it != doc->end()) {
        if (!it->is_array()) {
            error = "material \"keywords\" is not an array";
            return nullptr;
        }
        for (const auto& k : *it) {
            if (!k.is_string()) {
                error = "material keyword is not a string";
                return nullptr;
            }
            material->EnableKeyword(k.get<std::string>());
        }
    }
    if (!material_payload::ReadProperties(*doc, material->properties_, error)) return nullptr;
    return material;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Keeps keywords_ free of duplicates and in the order of first enabling: A, B, A gives A, B.
void Material::EnableKeyword(std::string keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.push_back(std::move(keyword));
}

// Disabling a keyword that is not enabled does nothing.
void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

}  // namespace engine
