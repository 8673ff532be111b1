#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Ref.h"
#include "engine/lua/ScriptLoader.h"

namespace client {

// Finds the scripts of the machine: in bundle mode in the script bundles,
// registered by key, otherwise as plain files in the search directories.
class LuaLoader : public engine::lua::ScriptLoader {
  public:
    // cpuTypeStr is shared with its owner, so a change made after the bundles
    // were registered still steers the lookups.
    explicit LuaLoader(
        std::shared_ptr<const std::string> cpuTypeStr = std::make_shared<const std::string>("32_"))
        : _cpuTypeStr(std::move(cpuTypeStr)) {}

    bool beZip = false;
    // The prefix of the registered bundles' names; keys are built with it.
    const std::string& cpuTypeStr() const { return *_cpuTypeStr; }

    // Opens the bundle for the module "lua" and registers it under its key
    // (every "lua/" removed, lower case). One that does not open is skipped.
    void AddBundle(const std::string& bundleName);
    void AddSearchPath(std::string directory);
    void Clear();

    std::optional<std::string> ReadScript(std::string_view name) override;

    // Bundle-mode naming: the key of the bundle that holds a script, and the
    // asset name of the script in it.
    static std::string BundleKey(std::string_view name, std::string_view cpuTypeStr);
    static std::string AssetName(std::string_view name);

    const std::map<std::string, engine::Ref<engine::AssetBundle>>& bundles() const {
        return _bundles;
    }
    const std::vector<std::string>& searchPaths() const { return _searchPaths; }

  private:
    std::optional<std::string> ReadFromBundle(std::string_view name);
    std::optional<std::string> ReadFromFile(std::string_view name) const;

    std::shared_ptr<const std::string> _cpuTypeStr;
    std::vector<std::string> _searchPaths;
    std::map<std::string, engine::Ref<engine::AssetBundle>> _bundles;
};

}  // namespace client
