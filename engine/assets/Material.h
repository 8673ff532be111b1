#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/MaterialProperties.h"

namespace engine {

// A shader by name with parameter values. Payload: {"shader": "UI/Default",
// "renderQueue": 3000, "keywords": ["GRAY_ON"], "properties": {...}}.
class Material final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Material;

    explicit Material(std::string name, std::string shaderName = {});
    std::string_view TypeName() const override { return "Material"; }
    AssetKind kind() const override { return kKind; }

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

  private:
    std::string shaderName_;
    int renderQueue_ = -1;
    std::vector<std::string> keywords_;
    MaterialProperties properties_;
};

}  // namespace engine
