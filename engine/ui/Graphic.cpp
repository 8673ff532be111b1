/*
 * Holds a drawable's colour, material and mesh, and turns changes to them into dirty flags.
 * SetVerticesDirty also queues the graphic with the CanvasUpdater; Rebuild later refills the mesh,
 * runs the mesh effects over it and clears the flags. Raycast works from the current rectangle,
 * not from the built mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Material.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

Material& Graphic::defaultGraphicMaterial() {
    static Material shared("UI/Default", "Default UI Material");
    return shared;
}

Material* Graphic::material() const {
    return material_ ? material_.get() : &defaultGraphicMaterial();
}

// The shared default is stored as null, so customMaterial() stays null for it. An owned material
// is released once a different one takes its place.
void Graphic::SetMaterial(Material* material) {
    if (material == &defaultGraphicMaterial()) material = nullptr;
    if (material_.get() == material) return;
    material_ = material;
    if (ownedMaterial_.get() != material) ownedMaterial_.reset();
    SetMaterialDirty();
}

void Graphic::SetOwnedMaterial(std::unique_ptr<Material> material) {
    Material* raw = material.get();
    // Released only after the switch, so material_ never names a dead one.
    std::unique_ptr<Material> previous = std::move(ownedMaterial_);
    // Stored before SetMaterial runs, which would otherwise see a material that is not the owned
    // one and reset ownedMaterial_.
    ownedMaterial_ = std::move(material);
    SetMaterial(raw);
}

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    return FindCanvasFor(sceneObject());
}

RectNode* Graphic::rectNode() const {
    return sceneObject() ? sceneObject()->nodeAs<RectNode>() : nullptr;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// An inactive graphic keeps the flag and still tells its listeners, but is not queued; OnEnable
// marks it again.
void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    if (CanvasUpdater* u = CanvasUpdater::Current(); u && isActiveAndEnabled()) {
        u->MarkGraphicForRebuild(this);
    }
    verticesDirtied_.Raise();
}

// Does not ask whether the graphic is active, so OnDisable can still have the surrounding layout
// run again.
void Graphic::SetLayoutDirty() {
    if (CanvasUpdater* u = CanvasUpdater::Current(); u && rectNode()) {
        u->MarkLayoutForRebuild(rectNode());
    }
}

void Graphic::OnEnable() {
    // Comes first because SetLayoutDirty does nothing without a RectNode.
    sceneObject()->UseNode<RectNode>();
    if (Player* p = Player::Current()) p->System<CanvasUpdater>().Add(this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->Remove(this);
    SetLayoutDirty();
}

void Graphic::Rebuild() {
    const RectNode* r = rectNode();
    builtRect_ = r ? r->rect() : Rect();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (MeshEffect* effect : GetComponents<MeshEffect>()) {
        if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
    }
    verticesDirty_ = false;
    materialDirty_ = false;
    // Raised last, so listeners find the finished mesh and cleared flags.
    meshRebuilt_.Raise();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectNode() ? rectNode()->rect() : Rect();
    const Color32 c = color_;
    // Clockwise from the top left; v grows upwards, so yMax gets v = 1.
    vh.AddUIVertexQuad({UIVertex::At({r.xMin(), r.yMax()}, c, {0, 1}),
                        UIVertex::At({r.xMax(), r.yMax()}, c, {1, 1}),
                        UIVertex::At({r.xMax(), r.yMin()}, c, {1, 0}),
                        UIVertex::At({r.xMin(), r.yMin()}, c, {0, 0})});
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* camera) const {
    const RectNode* r = rectNode();
    if (!r || !RectUtility::RectangleContainsScreenPoint(*r, screenPoint, camera)) return false;
    // Starts at the graphic's own object, so a filter beside it counts too. One refusal ends the
    // test.
    for (const SceneObject* o = sceneObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
            if (!filter || c->destroyRequested()) continue;
            const auto* b = dynamic_cast<const Behaviour*>(c.get());
            if (b && !b->isActiveAndEnabled()) continue;
            // A graphic that is not maskable ignores masks but still obeys the other filters.
            if (filter->isMaskFilter() && !maskable_) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
    }
    return IsRaycastLocationValid(screenPoint, camera);
}

}  // namespace engine
