#pragma once

#include <filesystem>
#include <map>
#include <optional>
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
    static constexpr const char* kLocalizationTable = "localizationResConfig";
    // The script bundle groups the client registers.
    static constexpr const char* kScriptGroups[] = {
        "modulelogic", "fightlogic", "fightview", "logic", "protocols", "tolua", "ui", "utils"};

    // root is the project directory (the one holding Assets/).
    bool Read(const std::filesystem::path& root, std::string& error);

    const std::map<std::string, Bundle>& bundles() const { return bundles_; }
    std::map<std::string, Bundle>& bundles() { return bundles_; }
    // Files of Assets/Data/ itself: packed into "data" and copied as plain data.
    const std::vector<std::filesystem::path>& dataFiles() const { return dataFiles_; }
    // Assets/Video/<name>.<ext>: played from files of their own, kept out of bundles.
    struct Video {
        std::string name;  // the file stem, case kept
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Video>& videos() const { return videos_; }
    // The generated text of one resource map table: a header, then one record
    // per key in key order.
    std::string MapText(int resourceType) const;
    // Whether the entry is a data table (scrambled in bundles).
    static bool IsTableBundle(const std::string& bundle);
    // The generated "localizationResConfig": its header as written, then one
    // record per key that has variants; none when the tree has no such table.
    std::optional<std::string> LocalizationText() const;

  private:
    bool AddFile(const std::filesystem::path& file, const std::string& relative,
                 std::string& error);
    void AddScriptGroups();
    bool AddScript(const std::filesystem::path& file, const std::string& group,
                   const std::string& relative, std::string& error);
    bool ReadDependencies(const std::filesystem::path& file, const std::string& bundle,
                          std::string& error);
    void ReadLanguages(const std::filesystem::path& assets);
    bool CheckVariants(std::string& error) const;

    std::map<std::string, Bundle> bundles_;
    std::vector<std::filesystem::path> dataFiles_;
    std::vector<Video> videos_;
    std::map<std::string, MapRecord> maps_[3];  // by type - 1, keyed by resource key
    // Language codes (columns 1.. of localizationResConfig's header) and the header line.
    std::vector<std::string> languages_;
    std::optional<std::string> localizationHeader_;
    struct Variant {
        int type = 0;
        std::string editorPath;
        std::map<std::size_t, std::string> keys;  // language index → variant key
    };
    std::map<std::string, Variant> variants_;  // by the key they localize
};

}  // namespace content_pack
