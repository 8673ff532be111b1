/*
 * Turns a project's source tree into the bundle files a client loads and writes them as a package,
 * as a versioned network layout, or both. Run() takes fixed steps: read the table key and the
 * tree, bring the generated tables up to date, scramble the table texts in memory, pack everything
 * into files_, then write the outputs asked for. The middle steps change tree_ in place and both
 * writers copy files_, so the order matters. A step that fails fills the error string and ends the
 * run.
 */
#include "tools/content-pack/ContentBuild.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "client/base/ConfigHandler.h"
#include "client/base/TableCipher.h"
#include "client/resources/BundleFile.h"
#include "client/resources/ContentRules.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleFormat.h"
#include "engine/platform/Md5.h"
#include "tools/content-pack/Fonts.h"

namespace content_pack {

namespace {

namespace fs = std::filesystem;

// Gets its file name the same way as the bundles of the tree, so a source bundle of this name
// would be refused as a clash.
constexpr const char* kManifestBundle = "assetbundle";

// Binary mode keeps the line ends, as UpdateMaps compares texts byte for byte. No value means the
// file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

bool WriteBytes(const fs::path& file, std::string_view bytes, std::string& error) {
    std::error_code code;
    fs::create_directories(file.parent_path(), code);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    // A directory that could not be made shows there too, as the file then fails to open.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// The view does not own the bytes: it is valid only while the vector lives unchanged.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The output must not be the source or inside it: it is emptied first.
bool SafeOutput(const fs::path& out, const fs::path& source, std::string& error) {
    // The weak form is needed because the output may not exist yet. It still resolves links and
    // ".." in the part that does.
    const auto o = fs::weakly_canonical(fs::absolute(out));
    const auto s = fs::weakly_canonical(fs::absolute(source));
    // Paths are compared by component, not by character: with the source /a/src, the output
    // /a/src/out is refused, but /a/src2 is accepted.
    const auto [end, rest] = std::mismatch(s.begin(), s.end(), o.begin(), o.end());
    if (end == s.end() || o == s) {
        error = out.string() + " lies inside the source tree";
        return false;
    }
    return true;
}

// The splash scene's pictures are read before any bundle is open: Splash/
// goes into the package's assets as it is.
bool CopySplash(const fs::path& source, const fs::path& assets, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(source / "Splash", ec)) return true;
    // Makes the Splash directory but not its parents, so the assets directory must exist by now;
    // WritePackage has already written app.txt into it.
    fs::copy(source / "Splash", assets / "Splash",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot copy " + (source / "Splash").string() + ": " + ec.message();
    return !ec;
}

}  // namespace

const std::vector<std::uint8_t>& ContentBuild::Prefix() {
    // Seventeen characters and the line feed make 18 bytes. A text of another length fails the
    // assertion below.
    static constexpr std::string_view kText = "gc-content-prefix\n";
    // The client opens prefixed bundles at this offset.
    static_assert(kText.size() == engine::bundle_format::kPrefixSize);
    static const std::vector<std::uint8_t> bytes(kText.begin(), kText.end());
    return bytes;
}

// Meant for one call per object: a second one would add the files to the same tree_ again.
bool ContentBuild::Run(std::string& error) {
    if (!ReadTableKey(error) || !tree_.Read(options_.source, error) || !UpdateMaps(error)) {
        return false;
    }
    // Without an output the run ends here, having only checked the source tree or, with writeMaps,
    // updated its generated tables.
    if (options_.package.empty() && options_.network.empty()) return true;
    if (!ScrambleTables(error) || !PackBundles(error)) return false;
    if (!options_.package.empty() && !WritePackage(error)) return false;
    return options_.network.empty() || WriteNetwork(error);
}

bool ContentBuild::ReadTableKey(std::string& error) {
    const auto settings = ReadText(options_.source / "app.txt");
    if (!settings) {
        error = (options_.source / "app.txt").string() + " is missing";
        return false;
    }
    client::ConfigHandler config;
    config.OpenFromMemory(*settings);
    tableKey_ = config.ReadValue("TableKey", "");
    std::string reason;
    // The cipher made here is dropped: it only proves the key usable before the tree is read.
    // ScrambleTables makes its own.
    if (!client::TableCipher::FromKey(tableKey_, reason)) {
        error = "app.txt TableKey: " + reason;
        return false;
    }
    return true;
}

// Generates the three resource maps, and the localization table if the project has one, and
// compares them with the files in the source tree. A file that differs fails the build unless
// writeMaps is set, which rewrites it.
bool ContentBuild::UpdateMaps(std::string& error) {
    const fs::path dir = options_.source / "Assets/Data/Data";
    auto& tables = tree_.bundles()[SourceTree::kTableBundle].entries;
    std::vector<std::pair<std::string, std::string>> generated;
    // Resource types count from 1 and the tables from 0: type 2 is kMapTables[1].
    for (int type = 1; type <= 3; ++type) {
        generated.emplace_back(SourceTree::kMapTables[type - 1], tree_.MapText(type));
    }
    if (auto localization = tree_.LocalizationText()) {
        generated.emplace_back(SourceTree::kLocalizationTable, std::move(*localization));
    }
    for (const auto& [table, text] : generated) {
        const std::string& name = table;
        const fs::path file = dir / (name + ".txt");
        // A missing file has no value, which differs from every text, so it counts as out of date.
        if (ReadText(file) != text) {
            if (!options_.writeMaps) {
                error = file.string() + " is out of date: run content-pack with --write-maps";
                return false;
            }
            if (!WriteBytes(file, text, error)) return false;
        }
        // Reading the tree has already added the file from disk, perhaps with its old text. It
        // must go first, or PackBundles would find two assets of one name and kind.
        std::erase_if(tables, [&](const auto& entry) { return entry.name == name; });
        tables.push_back({name, "Assets/Data/Data/" + name + ".txt", engine::AssetKind::Text,
                          std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    return true;
}

// Changes the entries in memory only; the source files stay plain. It has to follow UpdateMaps, so
// that the generated tables are scrambled as well.
bool ContentBuild::ScrambleTables(std::string& error) {
    const auto cipher = client::TableCipher::FromKey(tableKey_, error);
    if (!cipher) return false;
    for (auto& [bundle, contents] : tree_.bundles()) {
        if (!SourceTree::IsTableBundle(bundle)) continue;
        for (auto& entry : contents.entries) {
            if (entry.kind != engine::AssetKind::Text) continue;
            const std::string scrambled = cipher->Apply(AsText(entry.bytes));
            entry.bytes.assign(scrambled.begin(), scrambled.end());
        }
    }
    return true;
}

bool ContentBuild::PackBundles(std::string& error) {
    files_.clear();
    engine::AssetBundleManifest manifest;
    // File names are hashes, so two different names can meet in one. Bundles and videos share this
    // set because they end up in the same directory, where one would overwrite the other.
    std::set<std::string> fileNames;
    auto add = [&](const std::string& bundle, const engine::AssetBundleWriter& writer) {
        const std::string fileName = client::BundleFile::FileName(bundle);
        if (!fileNames.insert(fileName).second) {
            error = "the bundle \"" + bundle + "\" has the file name " + fileName +
                    " of another bundle: rename its folder";
            return false;
        }
        // The prefix is decided by the client's own rules, so that both sides agree where a bundle
        // begins.
        const bool prefixed = client::ContentRules::IsPrefixed(
            bundle, client::ContentRules::DefaultUnprefixedBundles());
        files_.push_back({fileName, prefixed ? writer.Write(Prefix()) : writer.Write()});
        return true;
    };
    for (const auto& [bundle, contents] : tree_.bundles()) {
        engine::AssetBundleWriter writer;
        for (const auto& entry : contents.entries) {
            if (!writer.Add(entry.name, entry.path, entry.kind, entry.bytes)) {
                error = entry.path + ": the bundle \"" + bundle + "\" already has an asset \"" +
                        entry.name + "\" of this kind";
                return false;
            }
        }
        for (const auto& dependency : contents.dependencies) {
            // The names come straight from the .dependencies files, and the check waits until here
            // because only now is every bundle known.
            if (!tree_.bundles().contains(dependency)) {
                error = "the bundle \"" + bundle + "\" depends on \"" + dependency +
                        "\", which the source tree does not have";
                return false;
            }
        }
        manifest.AddBundle(bundle, contents.dependencies);
        if (!add(bundle, writer)) return false;
    }
    // Written after the loop, when the manifest has all bundles of the tree. Its own bundle is not
    // listed in it.
    engine::AssetBundleWriter manifestBundle;
    manifestBundle.Add("AssetBundleManifest", "", engine::AssetKind::Manifest,
                       manifest.Serialize());
    if (!add(kManifestBundle, manifestBundle)) return false;
    // The client opens a video by the hash of its name as the "Video" table gives it.
    for (const auto& video : tree_.videos()) {
        const std::string fileName = std::to_string(client::BundleFile::Hash(video.name)) + ".bin";
        if (!fileNames.insert(fileName).second) {
            error = "the video \"" + video.name + "\" has the file name " + fileName +
                    " of another file: rename it";
            return false;
        }
        files_.push_back({fileName, video.bytes});
    }

    // The names are unique by now, so sorting by them gives one fixed order.
    std::sort(files_.begin(), files_.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    std::vector<client::FileList::Record> records;
    for (const auto& file : files_) {
        // The hash and size are those of the stored file, prefix included. The size is a signed
        // 32-bit number, so a file must stay below 2 GiB.
        records.push_back(
            {file.name, engine::Md5::OfBytes(AsText(file.bytes)), std::int32_t(file.bytes.size())});
    }
    // Added after the records are made, as the list cannot hold its own hash.
    files_.push_back({client::FileList::FILE_NAME, client::FileList::WriteBundle(records)});
    return true;
}

bool ContentBuild::WritePackage(std::string& error) const {
    if (!SafeOutput(options_.package, options_.source, error)) return false;
    const fs::path assets = options_.package / "assets";
    std::error_code code;
    // Clears out bundles of an earlier build whose names no longer occur. Only assets/ is emptied,
    // not the rest of the package directory.
    fs::remove_all(assets, code);
    for (const char* name : {"app.txt", "version.txt"}) {
        const auto text = ReadText(options_.source / name);
        if (!text) {
            error = (options_.source / name).string() + " is missing";
            return false;
        }
        if (!WriteBytes(assets / name, *text, error)) return false;
    }
    for (const fs::path& file : tree_.dataFiles()) {
        // Read again from the source, so the package gets these files as they are on disk. They
        // all lie directly in Assets/Data, so their bare names cannot clash.
        if (!WriteBytes(assets / "Data" / file.filename(), *ReadText(file), error)) return false;
    }
    for (const auto& file : files_) {
        if (!WriteBytes(assets / "assetbundle" / file.name, AsText(file.bytes), error)) {
            return false;
        }
    }
    if (!CopySplash(options_.source, assets, error)) return false;
    return CopyFonts(options_.source, assets, error);
}

bool ContentBuild::WriteNetwork(std::string& error) const {
    if (!SafeOutput(options_.network, options_.source, error)) return false;
    const fs::path version = options_.network / std::to_string(options_.resourceVersion);
    std::error_code code;
    // Only this version's directory is emptied: building version 6 leaves 5/ beside it as it was.
    fs::remove_all(version, code);
    // The file list is last in files_ and version.txt follows it, so a layout whose writing broke
    // off has no probe.
    for (const auto& file : files_) {
        if (!WriteBytes(version / "assetbundle" / file.name, AsText(file.bytes), error)) {
            return false;
        }
    }
    // The probe: only its presence matters.
    return WriteBytes(version / "version.txt",
                      "Resource_Version=" + std::to_string(options_.resourceVersion) + "\r\n",
                      error);
}

}  // namespace content_pack
