/*
 * Keeps the highest fraction reported, capped: reports of 0.6, 0.4 and 1 leave 0.6, 0.6 and 0.99.
 */
#include "engine/assets/UnloadUnusedAssetsOperation.h"

#include <algorithm>

namespace engine {

void UnloadUnusedAssetsOperation::Report(float fraction) {
    progress_ = std::clamp(std::max(progress_, fraction), 0.0f, 0.99f);
}

}  // namespace engine
