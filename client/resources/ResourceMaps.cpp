/*
 * Turns resource keys into editor paths and bundle names through maps read from four data tables.
 * BuildMaps fills the maps, and the const lookups after it read them. A lookup first passes its
 * key through GetResName, which swaps it for the name in the current language, and then searches
 * the map for the resource type.
 */
#include "client/resources/ResourceManager.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/TableHandler.h"

namespace client {

void ResourceManager::BuildMaps() {
    // Cleared first, so a table that fails to open leaves its map empty instead of holding entries
    // of an earlier build.
    _localizationResNames.clear();
    _resmap_sprite.clear();
    _resmap_prefab.clear();
    _resmap_object.clear();

    TableHandler localization;
    if (localization.OpenFromData("localizationResConfig")) {
        for (int record = 0; record < localization.GetRecordsNum(); ++record) {
            std::vector<std::string> names;
            // Column 0 is the key, so the name in table column n lands at index n - 1, which
            // GetResName counts on.
            for (int column = 1; column < localization.GetFieldsNum(); ++column) {
                names.push_back(localization.GetValue(record, column));
            }
            _localizationResNames[localization.GetValue(record, 0)] = std::move(names);
        }
    }
    const std::pair<const char*, std::map<std::string, std::pair<std::string, std::string>>*>
        maps[] = {{"resmap_sprite", &_resmap_sprite},
                  {"resmap_prefab", &_resmap_prefab},
                  {"resmap_obj", &_resmap_object}};
    for (const auto& [table, map] : maps) {
        TableHandler reader;
        if (!reader.OpenFromData(table)) continue;
        for (int record = 0; record < reader.GetRecordsNum(); ++record) {
            std::string path = reader.GetValue(record, 1);
            // A record without a path is left out and its key counts as not mapped. Of two records
            // with the same key the later one stays.
            if (path.empty()) continue;
            (*map)[reader.GetValue(record, 0)] = {std::move(path), reader.GetValue(record, 2)};
        }
    }
}

const std::map<std::string, std::pair<std::string, std::string>>* ResourceManager::MapOf(
    int resType) const {
    switch (resType) {
        case kObjectType:
            return &_resmap_object;
        case kTemplateType:
            return &_resmap_prefab;
        case kSpriteType:
            return &_resmap_sprite;
        default:
            return nullptr;
    }
}

std::string ResourceManager::GetResName(const std::string& reskeyname) const {
    const auto it = _localizationResNames.find(reskeyname);
    if (it == _localizationResNames.end()) return reskeyname;
    // lngType counts from 1: language 2 gives index 1, which is the table's column 2, while 0
    // gives -1 and keeps the key.
    const long index = long(AppConst::lngType) - 1;
    // A language the table has no column for keeps the key.
    if (index < 0 || index >= long(it->second.size())) return reskeyname;
    return it->second[std::size_t(index)];
}

void ResourceManager::GetMapInfo(const std::string& assetName, int resType, std::string& editorPath,
                                 std::string& abName, bool isTry) const {
    const std::string name = GetResName(assetName);
    // Emptied before the search, so an unknown type or key shows as two empty strings. isTry only
    // silences the log.
    editorPath.clear();
    abName.clear();
    const auto* map = MapOf(resType);
    if (!map) return;
    if (const auto it = map->find(name); it != map->end()) {
        editorPath = it->second.first;
        abName = it->second.second;
        return;
    }
    if (!isTry) {
        Debugger::LogError("<ResourceManager> 映射表中没有这个资源：{0}， 语言类型为：{1}",
                           {name, std::int64_t(AppConst::lngType)});
    }
}

// An empty optional means the key is not mapped; a mapped key whose record names no bundle gives
// an empty string instead.
std::optional<std::string> ResourceManager::GetResABNameInObj(const std::string& reskeyname) const {
    const std::string name = GetResName(reskeyname);
    if (const auto it = _resmap_object.find(name); it != _resmap_object.end()) {
        return it->second.second;
    }
    Debugger::LogError("<ResourceManager> 映射表中没有这个资源：{0}， 语言类型为：{1}",
                       {name, std::int64_t(AppConst::lngType)});
    return std::nullopt;
}

}  // namespace client
