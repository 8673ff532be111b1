/*
 * Records the first load result, null included, and ignores later calls.
 */
#include "engine/assets/AssetLoadRequest.h"

namespace engine {

void AssetLoadRequest::Complete(Object* asset) {
    if (isDone()) return;
    asset_ = Ref<Object>(asset);
    MarkDone();
}

}  // namespace engine
