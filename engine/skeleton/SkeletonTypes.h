#pragma once

namespace engine {

// Makes the skeleton components authorable in templates and scenes.
void RegisterSkeletonTypes();

}  // namespace engine
