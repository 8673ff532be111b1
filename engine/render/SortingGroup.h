#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class SceneObject;

// Sorts its object and everything below it as one unit among the other
// drawn things: by sorting layer, then by order (higher: drawn later, on
// top), then by hierarchy. The nearest group or self-sorting canvas above a
// graphic decides its place, so a nested group or an override canvas inside
// a group sorts on its own. Switching the group off returns its subtree to
// the order of what lies above it.
class SortingGroup : public Behaviour {
  public:
    std::string_view TypeName() const override { return "SortingGroup"; }

    // Layers are compared by id; 0 is the default layer, that of canvases.
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The nearest active and enabled group on object or above it, or null.
    static SortingGroup* NearestFor(const SceneObject* object);

  private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
