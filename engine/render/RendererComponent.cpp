/*
 * Tracks the enabled drawn components, picks the material and sort keys each one draws with, and
 * hands world-space triangles to the renderer. OnEnable and OnDisable maintain one static list,
 * and DrawOrder returns a sorted copy of it. A subclass builds its vertices and passes them to
 * Submit, which adds the result of material() and the camera's matrix. The first EditMaterial call
 * switches material() from the shared material to a private instance.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"

namespace engine {

// The list holds raw pointers, so a dying component must leave it. If OnDisable has already run,
// the erase finds nothing.
RendererComponent::~RendererComponent() {
    std::erase(enabled_, this);
}

std::vector<RendererComponent*> RendererComponent::DrawOrder() {
    std::vector<RendererComponent*> out = enabled_;
    // The sort is stable, so components equal in layer and order keep their enabling order. Pairs
    // of (layer, order) enabled as (1, -3), (0, 5), (0, 2) come out as (0, 2), (0, 5), (1, -3).
    std::stable_sort(
        out.begin(), out.end(), [](const RendererComponent* a, const RendererComponent* b) {
            const int la = a->effectiveSortingLayerID(), lb = b->effectiveSortingLayerID();
            if (la != lb) return la < lb;
            return a->effectiveSortingOrder() < b->effectiveSortingOrder();
        });
    return out;
}

void RendererComponent::OnEnable() {
    // A repeated enable must not add a second entry, or DrawOrder would return the component
    // twice.
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end())
        enabled_.push_back(this);
}

void RendererComponent::OnDisable() {
    std::erase(enabled_, this);
}

int RendererComponent::renderLayer() const {
    return sceneObject() ? sceneObject()->layer() : 0;
}

std::vector<Material*> RendererComponent::sharedMaterials() const {
    std::vector<Material*> out;
    for (const auto& m : shared_) out.push_back(m.get());
    return out;
}

void RendererComponent::SetSharedMaterials(const std::vector<Material*>& materials) {
    shared_.assign(materials.begin(), materials.end());
}

Material* RendererComponent::sharedMaterial() const {
    return shared_.empty() ? nullptr : shared_.front().get();
}

void RendererComponent::SetSharedMaterial(Material* material) {
    // Only the first slot is replaced; further materials set through SetSharedMaterials stay.
    if (shared_.empty()) {
        shared_.emplace_back(material);
    } else {
        shared_.front() = material;
    }
}

const Material* RendererComponent::material() const {
    return own_ ? own_.get() : sharedMaterial();
}

Material& RendererComponent::EditMaterial() {
    if (!own_) {
        const Material* from = sharedMaterial();
        // With no shared material the instance starts from the sprite shader and is named "Default
        // (Instance)"; a copy of "Wood" is named "Wood (Instance)". Once made, it hides later
        // changes of the shared slot from material().
        own_ = from ? Material::CopyOf(*from) : std::make_unique<Material>("Sprites/Default");
        own_->SetName((from ? from->name() : std::string("Default")) + " (Instance)");
    }
    return *own_;
}

// Components under the same group get equal keys, so among themselves they fall back to enabling
// order.
int RendererComponent::effectiveSortingLayerID() const {
    const SortingGroup* g = SortingGroup::NearestFor(sceneObject());
    return g ? g->sortingLayerID() : sortingLayerID_;
}

int RendererComponent::effectiveSortingOrder() const {
    const SortingGroup* g = SortingGroup::NearestFor(sceneObject());
    return g ? g->sortingOrder() : sortingOrder_;
}

void RendererComponent::Submit(const Camera& camera, Renderer& renderer,
                               std::span<const RenderVertex> vertices,
                               std::span<const std::uint32_t> indices,
                               const Texture* texture) const {
    if (vertices.empty() || indices.empty()) return;
    DrawRequest r;
    r.material = material();
    r.texture = texture;
    r.vertices = vertices;
    r.indices = indices;
    // Applied right to left: world to camera, then projection. The vertices are already in world
    // space, so no object matrix takes part.
    r.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    renderer.Draw(r);
}

void BillboardQuad(const Camera& camera, const Vector3& centre, float w, float h, Color32 colour,
                   std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const Node* eye = camera.node();
    const Vector3 right = eye->right() * (w / 2);
    const Vector3 up = eye->up() * (h / 2);
    // New indices start after the vertices already present, so several quads can share the
    // buffers: with 4 present, this quad adds 4, 5, 6, 4, 6, 7.
    const auto base = std::uint32_t(vertices.size());
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({corners[i].x, corners[i].y, corners[i].z, colour, uv[i][0], uv[i][1]});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

}  // namespace engine
