#pragma once

#include <memory>

namespace engine {

class UnloadUnusedAssetsOperation;

// Engine-wide asset housekeeping.
class Resources {
  public:
    // Frees the assets nobody uses any more: those left over from bundles
    // closed with Unload(false) that no Ref points to (see AssetRegistry).
    // The operation finishes on a later frame; without a Player it is done
    // at once and frees nothing.
    static std::shared_ptr<UnloadUnusedAssetsOperation> UnloadUnusedAssets();
};

}  // namespace engine
