/*
 * Climbs from the object through its parents and returns the first group in use, passing over
 * those switched off.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

SortingGroup* SortingGroup::NearestFor(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        for (SortingGroup* g : o->GetComponents<SortingGroup>()) {
            if (g->isActiveAndEnabled()) return g;
        }
    }
    return nullptr;
}

}  // namespace engine
