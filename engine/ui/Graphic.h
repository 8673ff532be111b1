#pragma once

#include <memory>

#include "engine/base/Listeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Font;
class Material;
class RectNode;
class Texture;

// Something drawn on a canvas: a colour, a material and a mesh it rebuilds
// when marked dirty (in the frame's canvas rebuild phase, or on demand).
class Graphic : public Behaviour {
  public:
    Graphic();
    ~Graphic() override;
    std::string_view TypeName() const override { return "Graphic"; }

    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool value) { maskable_ = value; }

    // The custom material, or the shared default UI material.
    Material* material() const;
    // Null goes back to the default.
    void SetMaterial(Material* material);
    // Uses a material this graphic keeps for its own lifetime (or until another
    // material replaces it), for materials made just for it.
    void SetOwnedMaterial(std::unique_ptr<Material> material);
    bool hasCustomMaterial() const { return bool(material_); }
    Material* customMaterial() const { return material_.get(); }
    static Material& defaultGraphicMaterial();
    // What the mesh is drawn with; null means plain white.
    virtual Texture* mainTexture() const { return nullptr; }
    // The face whose glyphs the mesh shows, for graphics that draw text; each
    // vertex then carries its character in uv1.x, the pixel size in uv1.y and
    // the style in uv1.z, and uv0 spans the glyph box from (0, 0) to (1, 1);
    // uv1.w = 1 marks a solid, untextured triangle (an underline).
    virtual const Font* glyphFace() const { return nullptr; }

    Canvas* canvas() const;
    RectNode* rectNode() const;

    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty() { materialDirty_ = true; }
    // Asks the layout around this graphic to run again (sizes it reports changed).
    void SetLayoutDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // Fills the mesh, then runs the enabled mesh effects in component order.
    void Rebuild();
    // The mesh as last built.
    const VertexHelper& mesh() const { return mesh_; }
    // The rectangle the mesh was last built for.
    const Rect& builtRect() const { return builtRect_; }

    // Called when the vertices are marked dirty / after the mesh was rebuilt.
    Subscription OnVerticesDirty(std::function<void()> fn) {
        return verticesDirtied_.Subscribe(std::move(fn));
    }
    Subscription OnMeshRebuilt(std::function<void()> fn) {
        return meshRebuilt_.Subscribe(std::move(fn));
    }

    // The whole hit test for a screen point: inside the rectangle, accepted by
    // every filter on the object and above it, and by IsRaycastLocationValid.
    bool Raycast(const Vector2& screenPoint, const Camera* camera) const;
    // Overridable refinement of a hit inside the rectangle.
    virtual bool IsRaycastLocationValid(const Vector2&, const Camera*) const { return true; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Default mesh: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

  private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    Ref<Material> material_;
    std::unique_ptr<Material> ownedMaterial_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    VertexHelper mesh_;
    Rect builtRect_;
    Listeners<> verticesDirtied_;
    Listeners<> meshRebuilt_;
};

}  // namespace engine
