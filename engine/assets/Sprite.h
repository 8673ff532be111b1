#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine {

// A region of a texture drawn by UI images and sprite renderers.
struct SpriteDesc {
    Rect rect;                  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100;
    Vector4 border;  // slicing insets in pixels: left, bottom, right, top
};

class Sprite : public Object {
  public:
    Sprite(std::string name, Ref<Texture> texture, const SpriteDesc& desc)
        : Object(std::move(name)), texture_(texture), desc_(desc) {}
    // The whole texture.
    Sprite(std::string name, Texture& texture)
        : Sprite(std::move(name), Ref<Texture>(&texture), WholeTexture(texture)) {}
    std::string_view TypeName() const override { return "Sprite"; }

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return desc_.rect; }
    const Vector2& pivot() const { return desc_.pivot; }
    float pixelsPerUnit() const { return desc_.pixelsPerUnit; }
    const Vector4& border() const { return desc_.border; }

    // The rect in texture coordinates (0..1); the unit square without a texture.
    Vector4 outerUV() const {
        const Texture* t = texture();
        if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
        const float w = float(t->width());
        const float h = float(t->height());
        return {rect().xMin() / w, rect().yMin() / h, rect().xMax() / w, rect().yMax() / h};
    }

  private:
    static SpriteDesc WholeTexture(const Texture& t) {
        SpriteDesc d;
        d.rect = Rect(0, 0, float(t.width()), float(t.height()));
        return d;
    }

    Ref<Texture> texture_;
    SpriteDesc desc_;
};

}  // namespace engine
