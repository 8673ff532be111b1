/*
 * Gives resource tests a manager in bundle mode and short queries on what it has loaded. The
 * constructor only prepares settings and objects. A test fills the bundles, writes them and then
 * loads, in that order, and the queries read the manager's registry as it stands at that moment.
 */
#pragma once

#include "client/resources/ResourceManager.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "tests/client/resources/TestBundles.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {

// A bundle-mode run with a ResourceManager on a scene object; the test fills
// `bundles` and calls Write() before loading.
class ResourceFixture : public StartupFixture {
  protected:
    ResourceFixture() {
        AppConst::resourceMode = 1;
        AppConst::tableKey = kTestTableKey;
        host = engine::SceneObject::Create("Game");
        manager = host->AddComponent<ResourceManager>();
    }

    void Write() { bundles.WriteTo(dir, "package/assets/assetbundle"); }

    // Being registered is not enough: the entry must also hold a bundle.
    bool IsOpen(const std::string& bundle) const {
        const auto& registry = manager->loadedAssetBundles();
        const auto it = registry.find(bundle);
        return it != registry.end() && it->second->assetBundle;
    }
    // An unknown bundle and one without modules both give an empty list.
    std::vector<std::string> ModulesOf(const std::string& bundle) const {
        const auto& registry = manager->loadedAssetBundles();
        const auto it = registry.find(bundle);
        return it == registry.end() ? std::vector<std::string>{} : it->second->moduleList;
    }
    std::vector<std::string> Errors() const { return console.texts(engine::LogLevel::Error); }

    TestBundles bundles;
    engine::SceneObject* host = nullptr;
    ResourceManager* manager = nullptr;
};

}  // namespace client::testing
