#pragma once

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Draws a sprite: stretched, sliced by its border, or partly filled.
class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom,
    // 1 top; Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
    // Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.

    std::string_view TypeName() const override { return "Image"; }

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);

    // Sprite pixels per rectangle unit.
    float pixelsPerUnit() const;
    // Resizes the rectangle to the sprite's size in units.
    void SetNativeSize();
    Texture* mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Rect DrawingRect() const;
    void AddSimple(VertexHelper& vh, const Rect& r) const;
    void AddSliced(VertexHelper& vh, const Rect& r) const;
    void AddFilled(VertexHelper& vh, const Rect& r) const;
    void AddRadial(VertexHelper& vh, const Rect& r) const;
    void Changed();

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
