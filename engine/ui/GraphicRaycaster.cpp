/*
 * Walks the active scene, then the persistent one, parents before children, and numbers the
 * graphics in the order they are met. Each gets a sorting layer and order, and the list is sorted
 * topmost first. With a point, only the hits under it are kept; without one, every graphic is kept
 * and DrawOrder reads the list backwards. Both uses share the numbering and the comparison, so hit
 * order and drawing order agree.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

// An object is not its own ancestor. SortKeyOf relies on that to let a group win over a canvas on
// the same object.
bool IsAncestorOf(const SceneObject* above, const SceneObject* o) {
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (p == above) return true;
    }
    return false;
}

struct SortKey {
    int layer = 0;
    int order = 0;
};

// Climbs to the nearest canvas that overrides sorting, or else the root, then weighs it against
// the nearest SortingGroup. The canvas must not be null, since the one found is dereferenced.
SortKey SortKeyOf(const SceneObject* o, Canvas* canvas) {
    Canvas* sorting = canvas;
    while (sorting && !sorting->overrideSorting()) {
        Canvas* up = sorting->parentCanvas();
        if (!up) break;
        sorting = up;
    }
    SortingGroup* group = SortingGroup::NearestFor(o);
    // A self-sorting canvas between the group and the graphic is nearer.
    if (group && IsAncestorOf(group->sceneObject(), sorting->sceneObject())) group = nullptr;
    if (group) return {group->sortingLayerID(), group->sortingOrder()};
    return {0, sorting->sortingOrder()};
}

// Later in drawing order first.
bool DrawnLater(const GraphicHit& a, const GraphicHit& b) {
    // Depth decides only on a full tie: in one layer, order 5 comes before order 2 whatever their
    // depths.
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
}

// With a point: the hits under it. Without: every drawn graphic.
void Collect(SceneObject* o, const Vector2* point, int& drawIndex, std::vector<GraphicHit>& hits) {
    // An inactive object ends the walk for its whole subtree.
    if (!o->activeInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas) continue;
        // Counted before the raycast tests, so graphics that are missed or are no target still
        // take a number and depth means the same with or without a point.
        const int depth = drawIndex++;
        const SortKey key = SortKeyOf(o, canvas);
        if (!point) {
            GraphicHit drawn;
            drawn.graphic = g;
            drawn.object = o;
            drawn.canvas = canvas;
            drawn.sortingLayer = key.layer;
            drawn.sortingOrder = key.order;
            drawn.depth = depth;
            hits.push_back(std::move(drawn));
            continue;
        }
        const Vector2& screenPoint = *point;
        if (!g->raycastTarget()) continue;
        Camera* camera = canvas->eventCamera();
        if (!g->Raycast(screenPoint, camera)) continue;
        const RectNode* rect = g->rectNode();
        const Ray ray = RectUtility::ScreenPointToRay(camera, screenPoint);
        const auto distance =
            ray.IntersectPlane(rect->position(), rect->rotation() * Vector3::back);
        // A perspective camera sees nothing behind itself.
        if (camera && (!distance || *distance < 0)) continue;
        GraphicHit hit;
        hit.graphic = g;
        hit.object = o;
        hit.canvas = canvas;
        hit.camera = camera;
        hit.sortingLayer = key.layer;
        hit.sortingOrder = key.order;
        hit.depth = depth;
        hit.layer = o->layer();
        // Without a camera a ray that misses the plane still counts as a hit, at distance 0.
        hit.distance = distance.value_or(0);
        hit.worldPosition = ray.GetPoint(hit.distance);
        hit.screenPosition = screenPoint;
        hits.push_back(std::move(hit));
    }
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), point, drawIndex, hits);
}

std::vector<GraphicHit> CollectAll(const Vector2* point) {
    std::vector<GraphicHit> hits;
    Player* player = Player::Current();
    if (!player) return hits;
    int drawIndex = 0;
    // The index runs on across both scenes, so at equal layer and order the persistent scene lies
    // on top.
    for (Scene* scene : {&player->scenes().activeScene(), &player->scenes().persistentScene()}) {
        for (SceneObject* root : scene->GetRootObjects()) Collect(root, point, drawIndex, hits);
    }
    std::stable_sort(hits.begin(), hits.end(), DrawnLater);
    return hits;
}

}  // namespace

std::vector<GraphicHit> GraphicRaycaster::RaycastAll(const Vector2& screenPoint) {
    return CollectAll(&screenPoint);
}

std::vector<Ref<Graphic>> GraphicRaycaster::DrawOrder() {
    const auto drawn = CollectAll(nullptr);
    std::vector<Ref<Graphic>> order;
    order.reserve(drawn.size());
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) order.push_back(it->graphic);
    return order;
}

}  // namespace engine
