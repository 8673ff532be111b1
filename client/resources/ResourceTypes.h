#pragma once

namespace client {

// The components of this folder that content templates may carry ("AssetsUpdate", "ResModuleUtility", ...).
void RegisterResourceTypes();

}  // namespace client
