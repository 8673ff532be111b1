/*
 * Finds the graphic on the effect's object and marks its vertices dirty, if there is one.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void MeshEffect::Invalidate() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
