#pragma once

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace engine {

// An asynchronous asset load from a bundle. When done, asset() is the asset
// or empty (not found, wrong kind, unreadable, or the bundle was closed).
class AssetLoadRequest final : public AsyncOperation {
  public:
    Ref<Object> asset() const { return asset_; }
    template <class T>
    Ref<T> As() const {
        return asset_.As<T>();
    }

    // Called by the asset layer on the main thread.
    void Complete(Object* asset);

  private:
    Ref<Object> asset_;
};

}  // namespace engine
