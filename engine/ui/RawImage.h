#pragma once

#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a texture (or part of it, by uvRect) over the rectangle.
class RawImage : public Graphic {
  public:
    std::string_view TypeName() const override { return "RawImage"; }

    Texture* texture() const { return texture_.get(); }
    void SetTexture(Texture* texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const Rect& r);
    // Resizes the rectangle to the texture's pixels times the uv rect.
    void SetNativeSize();
    Texture* mainTexture() const override { return texture(); }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
