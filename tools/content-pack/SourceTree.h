#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/resources/ContentRules.h"

namespace content_pack {

// A content source tree read into bundles by the source conventions
// (docs/formats.md, "Content source tree"): the folder below Assets/ names the
// bundle, files are entries named after their stem, scripts go to the script
// bundles of their group, files directly in Assets/Data/ are the "data"
// bundle's configuration texts. Everything is visited in sorted order, so the
// result depends only on the tree's contents.
class SourceTree {
  public:
    struct Bundle {
        std::vector<client::ContentRules::Entry> entries;
        std::vector<std::string> dependencies;  // from the folder's ".dependencies"
    };
    struct MapRecord {
        std::string key;
        std::string editorPath;
        std::string bundle;
    };

    static constexpr const char* kMapTables[] = {"resmap_sprite", "resmap_prefab", "resmap_obj"};
    static constexpr const char* kTableBundle = "data_data";
    // The script bundle groups the client registers.
    static constexpr const char* kScriptGroups[] = {
        "modulelogic", "fightlogic", "fightview", "logic", "protocols", "tolua", "ui", "utils"};

    // root is the project directory (the one holding Assets/).
    bool Read(const std::filesystem::path& root, std::string& error);

    const std::map<std::string, Bundle>& bundles() const { return bundles_; }
    std::map<std::string, Bundle>& bundles() { return bundles_; }
    // Files of Assets/Data/ itself: packed into "data" and copied as plain data.
    const std::vector<std::filesystem::path>& dataFiles() const { return dataFiles_; }
    // The generated text of one resource map table: a header, then one record
    // per key in key order.
    std::string MapText(int resourceType) const;
    // Whether the entry is a data table (scrambled in bundles).
    static bool IsTableBundle(const std::string& bundle);

  private:
    bool AddFile(const std::filesystem::path& file, const std::string& relative,
                 std::string& error);
    void AddScriptGroups();
    bool AddScript(const std::filesystem::path& file, const std::string& group,
                   const std::string& relative, std::string& error);
    bool ReadDependencies(const std::filesystem::path& file, const std::string& bundle,
                          std::string& error);

    std::map<std::string, Bundle> bundles_;
    std::vector<std::filesystem::path> dataFiles_;
    std::map<std::string, MapRecord> maps_[3];  // by type - 1, keyed by resource key
};

}  // namespace content_pack
