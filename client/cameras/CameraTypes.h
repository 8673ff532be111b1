#pragma once

namespace client {

// The components of this folder that content templates may carry ("CameraVague").
void RegisterCameraTypes();

}  // namespace client
