/*
 * Reads a project's Assets directory into bundles of entries in memory, and collects the key maps,
 * language variants, videos and dependencies the content build needs. Read() takes the languages
 * from the localization table's header first, because AddFile needs them to recognise a variant,
 * then adds the files in sorted order, completes the script groups and checks the variants.
 * MapText() and LocalizationText() turn the collected records into tables and need a successful
 * Read() before them. Results pile up in the members, so Read() is meant for a fresh object.
 */
#include "tools/content-pack/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "client/resources/BundleFile.h"

namespace content_pack {

namespace {

namespace fs = std::filesystem;
using client::ContentRules;

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    const std::string text = std::move(out).str();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A directory is listed in no fixed order. Sorting makes the same tree give the same bundles, and
// the same error when two files clash.
std::vector<fs::path> SortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The map files are tables in the tree themselves but must not get keys: a map written for the
// first time would lack its own row, and the next build would find it out of date.
bool IsGeneratedMap(const std::string& bundle, const std::string& name) {
    if (bundle != SourceTree::kTableBundle) return false;
    return std::any_of(std::begin(SourceTree::kMapTables), std::end(SourceTree::kMapTables),
                       [&](const char* table) { return name == table; });
}

}  // namespace

bool SourceTree::IsTableBundle(const std::string& bundle) {
    return bundle.starts_with("data_");
}

bool SourceTree::Read(const fs::path& root, std::string& error) {
    const fs::path assets = root / "Assets";
    std::error_code code;
    if (!fs::is_directory(assets, code)) {
        error = assets.string() + " is not a directory";
        return false;
    }
    ReadLanguages(assets);
    for (const fs::path& file : SortedFiles(assets)) {
        // The generic form has forward slashes on every platform, which AddFile relies on to split
        // the path.
        const std::string relative = fs::relative(file, assets).generic_string();
        if (!AddFile(file, relative, error)) return false;
    }
    AddScriptGroups();
    return CheckVariants(error);
}

// A header of "key", "EN" and "JP" gives the languages EN and JP, numbered 0 and 1 in column
// order. Without the table there are no languages, hence no variants and no localization text.
void SourceTree::ReadLanguages(const fs::path& assets) {
    std::ifstream in(assets / "Data/Data" / (std::string(kLocalizationTable) + ".txt"));
    std::string header;
    if (!in || !std::getline(in, header)) return;
    // Otherwise the last language would end in \r and match no folder.
    if (header.ends_with('\r')) header.pop_back();
    localizationHeader_ = header;
    std::istringstream cells(header);
    std::string cell;
    std::getline(cells, cell, '\t');  // the key column
    while (std::getline(cells, cell, '\t')) languages_.push_back(cell);
}

// Has to wait until every file is added, as a variant can be read before the file whose key it
// varies. The key must be in the map of the variant's own resource type.
bool SourceTree::CheckVariants(std::string& error) const {
    for (const auto& [key, variant] : variants_) {
        const auto& map = maps_[variant.type - 1];
        if (!map.contains(key)) {
            error = variant.editorPath + ": a language variant of \"" + key +
                    "\", which is no key of its map";
            return false;
        }
    }
    return true;
}

// Writes one row for each key that has a variant. A language without one gets the plain key: with
// EN and JP and a variant of "icon" for JP only, the row is icon, icon, icon_jp.
std::optional<std::string> SourceTree::LocalizationText() const {
    if (!localizationHeader_) return std::nullopt;
    std::string text = *localizationHeader_ + "\n";
    for (const auto& [key, variant] : variants_) {
        text += key;
        for (std::size_t language = 0; language < languages_.size(); ++language) {
            const auto it = variant.keys.find(language);
            text += "\t" + (it == variant.keys.end() ? key : it->second);
        }
        text += "\n";
    }
    return text;
}

void SourceTree::AddScriptGroups() {
    const bool hasScripts = std::any_of(bundles_.begin(), bundles_.end(), [](const auto& bundle) {
        return bundle.first.starts_with("lua_");
    });
    if (!hasScripts) return;
    // The client opens every group at start-up: a group without scripts is an
    // empty bundle rather than a missing one.
    for (const char* cpu : {"32_", "64_"}) {
        // Indexing creates the bundles that are missing and leaves the others as they are.
        for (const char* group : kScriptGroups) bundles_["lua_" + std::string(cpu) + group];
    }
}

// Sorts one file into its place. The order of the tests matters: .dependencies has to be caught
// before the other dot files are skipped, and scripts and videos before a file of unknown kind is
// refused.
bool SourceTree::AddFile(const fs::path& file, const std::string& relative, std::string& error) {
    const std::string fileName = file.filename().string();
    // For "UI/Icon/a.png" the folder is "UI/Icon" and the top is "UI". A file directly in Assets/
    // has an empty folder.
    const auto slash = relative.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : relative.substr(0, slash);
    const std::string top = relative.substr(0, relative.find('/'));

    if (fileName == ".dependencies") {
        return ReadDependencies(file, ContentRules::BundleOfFolder(folder), error);
    }
    if (fileName.starts_with(".") || fileName.ends_with(".md")) return true;

    if (top == "Lua" || top == "ToLua") {
        if (!fileName.ends_with(".lua")) return true;
        // The group is the folder below Lua/: in "Lua/Login/Main/a.lua" the second slash is at 9,
        // and the 5 characters from 4 give "login". Scripts directly in Lua/, and all of ToLua/,
        // go to "tolua".
        const auto second = relative.find('/', top.size() + 1);
        const std::string group = top == "Lua" && second != std::string::npos
                                      ? client::BundleFile::Lower(relative.substr(
                                            top.size() + 1, second - top.size() - 1))
                                      : "tolua";
        return AddScript(file, group, relative, error);
    }
    if (folder == "Video") {
        auto bytes = ReadBytes(file);
        if (!bytes) {
            error = "cannot read " + file.string();
            return false;
        }
        videos_.push_back({ContentRules::Stem(fileName), std::move(*bytes)});
        return true;
    }
    if (folder.empty()) {
        error = "Assets/" + relative + ": files directly in Assets/ belong to no bundle";
        return false;
    }
    if (!ContentRules::KindOfFile(fileName)) {
        error = "Assets/" + relative + ": unknown kind of file";
        return false;
    }
    auto bytes = ReadBytes(file);
    if (!bytes) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::string bundle = ContentRules::BundleOfFolder(folder);
    const std::string editorPath = "Assets/" + relative;
    // Configuration texts are keyed by their whole file name, tables and assets by stem.
    const bool configuration = folder == "Data";
    // These files go into the package as plain files too, besides their place in a bundle.
    if (configuration) dataFiles_.push_back(file);
    const std::string name = configuration ? fileName : ContentRules::Stem(fileName);
    auto entries = ContentRules::EntriesOfFile(name, editorPath, std::move(*bytes));
    if (entries.empty()) return true;

    // A variant keeps the key's asset name in its own bundle, mapped under a key of its own.
    const std::string last = folder.substr(folder.rfind('/') + 1);
    // The last folder must match a language exactly, case included, and must lie inside another
    // folder. With the language EN, "UI/EN/start.png" has the name "start" and the key "start_en".
    const auto language = std::find(languages_.begin(), languages_.end(), last);
    const bool variant =
        !configuration && folder.find('/') != std::string::npos && language != languages_.end();
    const std::string key = variant ? name + "_" + client::BundleFile::Lower(last) : name;
    if (!IsGeneratedMap(bundle, name)) {
        // One file can give several entries; the kind of the last one picks the map for its key.
        const int type = ContentRules::ResourceTypeOf(entries.back().kind);
        // Leaves an existing record untouched, so the error can name the file that had the key
        // first.
        auto [it, added] = maps_[type - 1].try_emplace(key, MapRecord{key, editorPath, bundle});
        if (!added && it->second.editorPath != editorPath) {
            error = editorPath + ": the key \"" + key + "\" is already " + it->second.editorPath;
            return false;
        }
        if (variant) {
            Variant& record = variants_[name];
            // Type 0 marks a record just created by the lookup above.
            if (record.type != 0 && record.type != type) {
                error = editorPath + ": the variants of \"" + name + "\" are of different kinds";
                return false;
            }
            record.type = type;
            record.editorPath = editorPath;
            record.keys[std::size_t(language - languages_.begin())] = key;
        }
    }
    // Generated maps are added here as well, though they got no key; ContentBuild::UpdateMaps
    // later replaces them.
    auto& target = bundles_[bundle].entries;
    target.insert(target.end(), std::make_move_iterator(entries.begin()),
                  std::make_move_iterator(entries.end()));
    return true;
}

// Puts the same script into the 32_ and the 64_ bundle of its group. Only the file name counts, so
// two scripts of one name in different subfolders of a group clash.
bool SourceTree::AddScript(const fs::path& file, const std::string& group,
                           const std::string& relative, std::string& error) {
    auto bytes = ReadBytes(file);
    if (!bytes) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::string name = file.filename().string() + ".bytes";
    for (const char* cpu : {"32_", "64_"}) {
        auto& entries = bundles_["lua_" + std::string(cpu) + group].entries;
        for (const auto& existing : entries) {
            if (existing.name == name) {
                error = "Assets/" + relative + ": the script group \"" + group + "\" already has " +
                        existing.path;
                return false;
            }
        }
        // The bytes are copied, not moved, because the second bundle needs them too.
        entries.push_back({name, "Assets/" + relative, engine::AssetKind::Text, *bytes});
    }
    return true;
}

bool SourceTree::ReadDependencies(const fs::path& file, const std::string& bundle,
                                  std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    // Creates the bundle even if its folder holds nothing else.
    auto& dependencies = bundles_[bundle].dependencies;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Only put in lower case here; whether the bundle exists is checked when packing.
        dependencies.push_back(client::BundleFile::Lower(line));
    }
    return true;
}

// Takes a type from 1 to 3. UpdateMaps compares this text with the file on disk, so a change of
// format here makes every existing map out of date.
std::string SourceTree::MapText(int resourceType) const {
    std::string text = "key\teditorPath\tabName\n";
    for (const auto& [key, record] : maps_[resourceType - 1]) {
        text += record.key + "\t" + record.editorPath + "\t" + record.bundle + "\n";
    }
    return text;
}

}  // namespace content_pack
