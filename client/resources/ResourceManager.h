#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "client/startup/Manager.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"

namespace client {

// Bundles, modules and loads by resource key. Still empty: nothing is read
// from bundles yet, so loads answer none, except for the stand-in templates.
class ResourceManager : public Manager<ResourceManager> {
  public:
    // Object templates (resource type 2) the stand-in answers with an empty
    // object carrying an empty component of the same name, so that start-up
    // reaches its hand-over before the content can be loaded.
    static inline std::set<std::string> standInTemplates{"AssetsUpdate"};

    std::string_view TypeName() const override { return "ResourceManager"; }

    void OnInit();
    // An object template, as a detached tree to place; none when not found.
    std::unique_ptr<engine::SceneObject> LoadAsset(const std::string& assetName, int type,
                                                   const std::string& moduleName, bool isTry);
    void OnModuleDestroy(const std::string& moduleName, bool force);

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
