#include "engine/assets/AssetLoadRequest.h"

namespace engine {

void AssetLoadRequest::Complete(Asset* asset) {
    if (isDone()) return;
    asset_ = Ref<Asset>(asset);
    MarkDone();
}

}  // namespace engine
