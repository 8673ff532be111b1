#pragma once

#include <string>

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetBundle;

// An asynchronous bundle open. When done, bundle() is the opened bundle or
// empty, and error() says why it is empty.
class AssetBundleRequest final : public AsyncOperation {
  public:
    Ref<AssetBundle> bundle() const { return bundle_; }
    const std::string& error() const { return error_; }

    // Called by the asset layer on the main thread.
    void Complete(AssetBundle* bundle, std::string error);

  private:
    Ref<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
