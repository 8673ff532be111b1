#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/ShaderSource.h"
#include "engine/assets/Sprite.h"

namespace engine {

class Material;

// A shader as the headless renderer knows it: the name materials refer to, a
// render queue and default parameter values. Payload: {"name": "UI/Default",
// "renderQueue": 3000, "floats": ..., "colors": ..., "vectors": ...,
// "textures": ...} (the members of a material payload); the object takes
// "name" when given, else its entry's name. GPU passes may follow the header
// (ShaderSource, docs/render.md).
class Shader final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Shader;

    explicit Shader(std::string name);
    ~Shader() override;
    std::string_view TypeName() const override { return "Shader"; }
    AssetKind kind() const override { return kKind; }

    static std::unique_ptr<Shader> FromPayload(std::string entryName,
                                               std::span<const std::uint8_t> payload,
                                               const Sprite::TextureLookup& findTexture,
                                               std::string& error);

    int renderQueue() const;
    // A material of this shader holding its defaults, to copy from.
    const Material& defaults() const { return *defaults_; }
    const ShaderSource& source() const { return source_; }
    void SetSource(ShaderSource source) { source_ = std::move(source); }

    // The most recently made live shader of that name, or null.
    static const Shader* Find(std::string_view name);

  private:
    std::unique_ptr<Material> defaults_;
    ShaderSource source_;
};

}  // namespace engine
