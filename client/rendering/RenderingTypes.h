#pragma once

namespace client {

// The components of this folder that content templates may carry ("EdgeMask", "PostProBloom").
void RegisterRenderingTypes();

}  // namespace client
