#include "client/resources/ResourceTypes.h"

#include "client/resources/AssetsUpdate.h"
#include "client/resources/FXLoadAgent.h"
#include "client/resources/OrvAssetIdentify.h"
#include "client/resources/ResModuleUtility.h"
#include "client/resources/ResourceInit.h"
#include "engine/serialize/TypeRegistry.h"

namespace client {

void RegisterResourceTypes() {
    engine::TypeRegistry::Register<AssetsUpdate>("AssetsUpdate");
    engine::TypeRegistry::Register<ResModuleUtility>("ResModuleUtility")
        .Field("moduleName", &ResModuleUtility::moduleName);
    engine::TypeRegistry::Register<FXLoadAgent>("FXLoadAgent")
        .Field("fxSn", &FXLoadAgent::fxSn)
        .Field("autoDespawn", &FXLoadAgent::autoDespawn);
    engine::TypeRegistry::Register<ResourceInit>("ResourceInit")
        .Field("resSnList", &ResourceInit::resSnList);
    engine::TypeRegistry::Register<OrvAssetIdentify>("OrvAssetIdentify");
}

}  // namespace client
