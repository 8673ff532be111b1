/*
 * Builds asset bundles in memory and writes them to disk as a package or download directory would
 * hold them. Tests add assets, tables, resource maps and dependencies in whatever order suits
 * them, all gathered per bundle name. Nothing reaches the disk until the write step, which stores
 * each bundle and then a manifest bundle describing them. Tables are scrambled with the key the
 * fixture hands to the client, so the two must stay the same.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/base/TableCipher.h"
#include "client/resources/BundleFile.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleFormat.h"
#include "tests/engine/platform/TempDir.h"

namespace client::testing {

inline constexpr const char* kTestTableKey = "0123456789abcdef";

// The smallest template text: Template("Panel", "Image") has a root named Panel with one Image
// component, and without a component the list is an empty array. Names go in unescaped, so they
// must not contain quotes or backslashes.
inline std::string Template(const std::string& rootName, const std::string& component = {}) {
    std::string components = component.empty() ? "" : R"({"type": ")" + component + R"("})";
    return R"({"format": "template", "version": 1, "root": {"name": ")" + rootName +
           R"(", "components": [)" + components + "]}}";
}

// Bundles written the way a package holds them (hashed file names, the prefix
// where the name asks for it) plus the manifest bundle, for tests that need
// exact control over a package's contents.
class TestBundles {
  public:
    void Add(const std::string& bundle, const std::string& name, const std::string& path,
             engine::AssetKind kind, const std::string& bytes) {
        writers_[bundle].Add(name, path, kind, bytes);
    }
    // The asset path is made up from the names: Text("data_data", "items", ...) is stored as
    // Assets/data_data/items.txt.
    void Text(const std::string& bundle, const std::string& name, const std::string& text) {
        Add(bundle, name, "Assets/" + bundle + "/" + name + ".txt", engine::AssetKind::Text, text);
    }
    // A data table, scrambled with the test key.
    void Table(const std::string& bundle, const std::string& name, const std::string& text) {
        std::string error;
        // The result of FromKey is used without a check, so kTestTableKey has to remain a key it
        // accepts.
        Text(bundle, name, TableCipher::FromKey(kTestTableKey, error)->Apply(text));
    }
    void Depend(const std::string& bundle, std::vector<std::string> dependencies) {
        // Creates the writer if there is none yet, because WriteTo walks writers_ only; a bundle
        // with dependencies but no assets would otherwise be left out of the manifest. A second
        // call for the same bundle replaces its dependencies.
        writers_[bundle];
        dependencies_[bundle] = std::move(dependencies);
    }
    // Resource maps of the data tables: key, editor path, bundle.
    void Map(const std::string& table, const std::vector<std::vector<std::string>>& records) {
        std::string text = "key\tpath\tbundle\n";
        // Each record needs at least three cells, as they are taken by index.
        for (const auto& r : records) text += r[0] + "\t" + r[1] + "\t" + r[2] + "\n";
        Table("data_data", table, text);
    }

    // Writes into dir (a downloaded-content or package bundle directory).
    void WriteTo(const engine::testing::TempDir& temp, const std::string& dir) const {
        engine::AssetBundleManifest manifest;
        for (const auto& [bundle, writer] : writers_) {
            auto deps = dependencies_.find(bundle);
            manifest.AddBundle(
                bundle, deps == dependencies_.end() ? std::vector<std::string>{} : deps->second);
            WriteBundle(temp, dir, bundle, writer);
        }
        engine::AssetBundleWriter manifestBundle;
        // Serialised after the loop, when every bundle has been entered.
        const auto bytes = manifest.Serialize();
        manifestBundle.Add("AssetBundleManifest", "", engine::AssetKind::Manifest, bytes);
        WriteBundle(temp, dir, "assetbundle", manifestBundle);
    }

    static void WriteBundle(const engine::testing::TempDir& temp, const std::string& dir,
                            const std::string& bundle, const engine::AssetBundleWriter& writer) {
        // The size given to Write reserves the prefix, and IsEncrypt decides by bundle name alone
        // whether there is one.
        const auto bytes = writer.Write(
            ResourceManager::IsEncrypt(bundle) ? engine::bundle_format::kPrefixSize : 0);
        temp.Write(dir + "/" + BundleFile::FileName(bundle),
                   std::string(bytes.begin(), bytes.end()));
    }

  private:
    std::map<std::string, engine::AssetBundleWriter> writers_;
    std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace client::testing
