/*
 * Stores the outcome of a bundle open once: later Complete calls return early, and both results
 * are set before MarkDone.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"

namespace engine {

void AssetBundleRequest::Complete(AssetBundle* bundle, std::string error) {
    if (isDone()) return;
    bundle_ = Ref<AssetBundle>(bundle);
    error_ = std::move(error);
    MarkDone();
}

}  // namespace engine
