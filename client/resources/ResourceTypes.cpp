/*
 * Registers the AssetsUpdate class under its name so that TypeRegistry knows it.
 */
#include "client/resources/ResourceTypes.h"

#include "client/resources/AssetsUpdate.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

void RegisterResourceTypes() {
    engine::TypeRegistry::Register<AssetsUpdate>("AssetsUpdate");
}

}  // namespace client
