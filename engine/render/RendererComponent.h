#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Aabb.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Texture;

// The base of the scene's drawn components ("Renderer" to scripts and
// documents): enabled like any behaviour, shared materials and an own
// instance of the first made on the first write, sorting layer and order
// (a sorting group above decides instead, as for graphics), the lightmap it
// reads and where. Enabled renderers on active objects draw for each camera
// that sees their layer, by sorting layer, then order, then enabling order.
class RendererComponent : public Behaviour, public SceneRenderer {
  public:
    ~RendererComponent() override;
    std::string_view TypeName() const override { return "Renderer"; }

    // Enabled renderers on active objects, in enabling order.
    static const std::vector<RendererComponent*>& enabledRenderers() { return enabled_; }
    // The same, sorted for drawing.
    static std::vector<RendererComponent*> DrawOrder();

    // The world box of what it draws (empty when it draws nothing).
    virtual Aabb bounds() const = 0;

    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    // The material draws use: the own instance once made, else the shared one.
    const Material* material() const;
    // The own instance, copied from the shared material on the first call.
    Material& EditMaterial();
    bool hasOwnMaterial() const { return own_ != nullptr; }

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // What decides the drawing order: the nearest sorting group's, else own.
    int effectiveSortingLayerID() const;
    int effectiveSortingOrder() const;

    // -1: no lightmap; an index into LightmapSettings::lightmaps().
    int lightmapIndex() const { return lightmapIndex_; }
    void SetLightmapIndex(int index) { lightmapIndex_ = index; }
    // Scale (x, y) and offset (z, w) of the lightmap coordinates.
    const Vector4& lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void SetLightmapScaleOffset(const Vector4& v) { lightmapScaleOffset_ = v; }

    int renderLayer() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Triangles in world space, through the camera, with the material in use.
    void Submit(const Camera& camera, Renderer& renderer, std::span<const RenderVertex> vertices,
                std::span<const std::uint32_t> indices, const Texture* texture = nullptr) const;

  private:
    static inline std::vector<RendererComponent*> enabled_;
    std::vector<Ref<Material>> shared_;
    std::unique_ptr<Material> own_;
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
};

// A camera-facing quad around a centre: the four corners of size w x h.
void BillboardQuad(const Camera& camera, const Vector3& centre, float w, float h, Color32 colour,
                   std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace engine
