#pragma once

namespace client {

// The components of this folder that content templates may carry ("AssetsUpdate").
void RegisterResourceTypes();

}  // namespace client
