/*
 * Starts a sweep on the current registry, or without one returns an operation already finished, so
 * callers can wait on either alike.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/UnloadUnusedAssetsOperation.h"

namespace engine {

std::shared_ptr<UnloadUnusedAssetsOperation> Resources::UnloadUnusedAssets() {
    if (AssetRegistry* registry = AssetRegistry::Current()) return registry->StartSweep();
    auto done = std::make_shared<UnloadUnusedAssetsOperation>();
    done->Finish();
    return done;
}

}  // namespace engine
