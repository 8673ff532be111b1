#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A region of a texture drawn by UI images and sprite renderers.
struct SpriteDesc {
    Rect rect;                  // in texture pixels, origin bottom left
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100;
    Vector4 border;  // slicing insets in pixels: left, bottom, right, top
};

class Sprite final : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    using TextureLookup = std::function<Texture*(std::string_view name)>;

    Sprite(std::string name, Ref<Texture> texture, const SpriteDesc& desc);
    // The whole texture.
    Sprite(std::string name, Texture& texture);
    std::string_view TypeName() const override { return "Sprite"; }
    AssetKind kind() const override { return kKind; }

    // The payload is a JSON object: "texture" (the name of a texture entry,
    // required), "rect" [x, y, w, h] (the whole texture when absent), "pivot"
    // [x, y], "border" [l, b, r, t], "pixelsPerUnit". The rect must lie
    // inside the texture.
    static std::unique_ptr<Sprite> FromPayload(std::string name,
                                               std::span<const std::uint8_t> payload,
                                               const TextureLookup& findTexture,
                                               std::string& error);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return desc_.rect; }
    const Vector2& pivot() const { return desc_.pivot; }
    float pixelsPerUnit() const { return desc_.pixelsPerUnit; }
    const Vector4& border() const { return desc_.border; }

    // The rect in texture coordinates (0..1); the unit square without a texture.
    Vector4 outerUV() const;

  private:
    Ref<Texture> texture_;
    SpriteDesc desc_;
};

}  // namespace engine
