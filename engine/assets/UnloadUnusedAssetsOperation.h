#pragma once

#include "engine/assets/AsyncOperation.h"

namespace engine {

// The sweep of unreferenced assets; progress never goes back and stays below
// 1 until the sweep is done.
class UnloadUnusedAssetsOperation final : public AsyncOperation {
  public:
    float progress() const override { return isDone() ? 1.0f : progress_; }

    // Called by the asset registry on the main thread.
    void Report(float fraction);
    void Finish() { MarkDone(); }

  private:
    float progress_ = 0;
};

}  // namespace engine
