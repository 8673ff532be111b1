#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

void Collect(SceneObject* o, const Vector2& screenPoint, int& drawIndex,
             std::vector<GraphicHit>& hits) {
    if (!o->activeInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas) continue;
        const int depth = drawIndex++;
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
        hit.sortingOrder = canvas->renderOrder();
        hit.depth = depth;
        hit.layer = o->layer();
        hit.distance = distance.value_or(0);
        hit.worldPosition = ray.GetPoint(hit.distance);
        hit.screenPosition = screenPoint;
        hits.push_back(std::move(hit));
    }
    for (size_t i = 0; i < o->childCount(); ++i)
        Collect(o->GetChild(i), screenPoint, drawIndex, hits);
}

}  // namespace

std::vector<GraphicHit> GraphicRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<GraphicHit> hits;
    Player* player = Player::Current();
    if (!player) return hits;
    int drawIndex = 0;
    for (Scene* scene : {&player->scenes().activeScene(), &player->scenes().persistentScene()}) {
        for (SceneObject* root : scene->GetRootObjects())
            Collect(root, screenPoint, drawIndex, hits);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const GraphicHit& a, const GraphicHit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

}  // namespace engine
