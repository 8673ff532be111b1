#include "client/resources/ResourceManager.h"

#include "client/resources/AssetsUpdate.h"
#include "client/startup/Debugger.h"
#include "client/startup/StubTrace.h"

namespace client {

namespace {

constexpr int kTemplateType = 2;

std::unique_ptr<engine::SceneObject> StandInTemplate(const std::string& name) {
    auto root = engine::SceneObject::CreateDetached(name);
    if (name == "AssetsUpdate") root->AddComponent<AssetsUpdate>();
    return root;
}

}  // namespace

void ResourceManager::OnCreate() {
    Manager::OnCreate();
    StubTrace::Record("ResourceManager.OnCreate");
}

void ResourceManager::OnDestroy() {
    StubTrace::Record("ResourceManager.OnDestroy");
    Manager::OnDestroy();
}

void ResourceManager::OnInit() {
    StubTrace::Record("ResourceManager.OnInit");
}

std::unique_ptr<engine::SceneObject> ResourceManager::LoadAsset(const std::string& assetName,
                                                                int type, const std::string&,
                                                                bool isTry) {
    StubTrace::Record("ResourceManager.LoadAsset(" + assetName + ")");
    if (type == kTemplateType && standInTemplates.contains(assetName)) {
        return StandInTemplate(assetName);
    }
    if (!isTry) Debugger::LogError("<ResourceManager> 找不到Asset :" + assetName);
    return nullptr;
}

void ResourceManager::OnModuleDestroy(const std::string& moduleName, bool) {
    StubTrace::Record("ResourceManager.OnModuleDestroy(" + moduleName + ")");
}

}  // namespace client
