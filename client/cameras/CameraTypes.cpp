/*
 * Registers the component under the same name that its TypeName() returns.
 */
#include "client/cameras/CameraTypes.h"

#include "client/cameras/CameraVague.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

void RegisterCameraTypes() {
    engine::TypeRegistry::Register<CameraVague>("CameraVague");
}

}  // namespace client
