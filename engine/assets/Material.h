#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/MaterialProperties.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"

namespace engine {

// A shader by name with parameter values. Payload: {"shader": "UI/Default",
// "renderQueue": 3000, "keywords": ["GRAY_ON"], "properties": {...}}.
// Rendering is headless, so a material is also a record that code and effects
// write and tests read back; textures set by code are bound by object, those
// of a payload stay names in properties().
class Material final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Material;

    explicit Material(std::string name, std::string shaderName = {});
    std::string_view TypeName() const override { return "Material"; }
    AssetKind kind() const override { return kKind; }

    // A new material with the same shader, parameters and bound textures.
    static std::unique_ptr<Material> CopyOf(const Material& other);

    static std::unique_ptr<Material> FromPayload(std::string name,
                                                 std::span<const std::uint8_t> payload,
                                                 std::string& error);

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string name) { shaderName_ = std::move(name); }
    int renderQueue() const { return renderQueue_; }  // -1: the shader's own
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string keyword);
    void DisableKeyword(std::string_view keyword);

    MaterialProperties& properties() { return properties_; }
    const MaterialProperties& properties() const { return properties_; }

    // Unset parameters read as zero (a null texture).
    void SetFloat(const std::string& property, float value) {
        properties_.SetFloat(property, value);
    }
    void SetInt(const std::string& property, int value) { SetFloat(property, float(value)); }
    void SetColor(const std::string& property, const Color& value) {
        properties_.SetColor(property, value);
    }
    void SetVector(const std::string& property, const Vector4& value) {
        properties_.SetVector(property, value);
    }
    void SetTexture(const std::string& property, Texture* value) { textures_[property] = value; }
    float GetFloat(const std::string& property) const { return properties_.GetFloat(property); }
    int GetInt(const std::string& property) const { return int(GetFloat(property)); }
    Color GetColor(const std::string& property) const { return properties_.GetColor(property); }
    Vector4 GetVector(const std::string& property) const { return properties_.GetVector(property); }
    Texture* GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const {
        return properties_.Has(property) || textures_.contains(property);
    }

    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

  private:
    std::string shaderName_;
    int renderQueue_ = -1;
    std::vector<std::string> keywords_;
    MaterialProperties properties_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace engine
