/*
 * Turns a script name into source text, from registered bundles or from plain files, as beZip
 * selects at each read. Bundles have to be added beforehand under the same key that a lookup later
 * builds from the script's first folder and the CPU prefix. A script that is not found gives
 * nullopt, and neither mode falls back to the other.
 */
#include "client/scripting/LuaLoader.h"

#include <fstream>
#include <sstream>

#include "client/resources/BundleFile.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/TextAsset.h"

namespace client {

namespace {

std::string WithoutLuaFolders(std::string name) {
    // The search resumes where the text was cut, so "lua/lua/x" becomes "x".
    for (auto at = name.find("lua/"); at != std::string::npos; at = name.find("lua/", at)) {
        name.erase(at, 4);
    }
    return name;
}

}  // namespace

void LuaLoader::AddBundle(const std::string& bundleName) {
    if (!ResourceManager::instance) return;
    engine::AssetBundle* bundle = ResourceManager::instance->LoadAssetBundle(bundleName, "lua");
    if (!bundle) return;
    _bundles[BundleFile::Lower(WithoutLuaFolders(bundleName))] = bundle;
}

void LuaLoader::AddSearchPath(std::string directory) {
    _searchPaths.push_back(std::move(directory));
}

void LuaLoader::Clear() {
    _searchPaths.clear();
    _bundles.clear();
}

// With "32_", "UI/Main/View" gives "lua_32_ui"; a name without a folder gives "lua". The prefix is
// not lowered, while registered keys are, so it must be lower case to match.
std::string LuaLoader::BundleKey(std::string_view name, std::string_view cpuTypeStr) {
    std::string key = "lua";
    const auto slash = name.find('/');
    if (slash != std::string_view::npos && slash > 0) {
        key += "_";
        key += cpuTypeStr;
        key += BundleFile::Lower(name.substr(0, slash));
    }
    return key;
}

// "UI/Main/View" and "View.lua" both give "View.lua.bytes".
std::string LuaLoader::AssetName(std::string_view name) {
    const auto slash = name.rfind('/');
    std::string file(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (!file.ends_with(".lua")) file += ".lua";
    return file + ".bytes";
}

std::optional<std::string> LuaLoader::ReadScript(std::string_view name) {
    return beZip ? ReadFromBundle(name) : ReadFromFile(name);
}

std::optional<std::string> LuaLoader::ReadFromBundle(std::string_view name) {
    auto it = _bundles.find(BundleKey(name, cpuTypeStr()));
    // The fallback covers a missing bundle only, not a script missing from a bundle that was
    // found.
    if (it == _bundles.end()) it = _bundles.find("lua_" + cpuTypeStr() + "tolua");
    if (it == _bundles.end() || !it->second) return std::nullopt;
    auto* asset = it->second->LoadAsset<engine::TextAsset>(AssetName(name));
    if (!asset) return std::nullopt;
    // Copy the text before the asset is destroyed.
    std::string code(asset->text());
    engine::Object::Destroy(asset);
    return code;
}

std::optional<std::string> LuaLoader::ReadFromFile(std::string_view name) const {
    // The first directory with the file wins; an empty file still counts as found.
    for (const std::string& directory : _searchPaths) {
        std::ifstream in(directory + "/" + std::string(name) + ".lua", std::ios::binary);
        if (!in) continue;
        std::ostringstream code;
        code << in.rdbuf();
        return code.str();
    }
    return std::nullopt;
}

}  // namespace client
