#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// A sprite in its node's xy plane: its rectangle in pixels over its pixels
// per unit, placed by its pivot, tinted by colour.
class SpriteRenderer : public RendererComponent {
  public:
    SpriteRenderer() { SkipFrameCalls(); }
    std::string_view TypeName() const override { return "SpriteRenderer"; }

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  private:
    // Local corners, bottom left counter-clockwise; false without a sprite.
    bool LocalCorners(Vector3 (&corners)[4]) const;

    Ref<Sprite> sprite_;
    Color color_ = Color::white;
    bool flipX_ = false;
};

}  // namespace engine
