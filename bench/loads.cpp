// Synchronous LoadAsset of small text assets, 100 per bundle, each bundle
// depending on the two before it: 10 and 100 bundles (1,000 and 10,000
// loads), each run from a fresh manager so the opens are included. The cost
// per load (items/s) must not fall as the number of open bundles grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "client/base/AppConst.h"
#include "client/resources/BundleFile.h"
#include "client/resources/ResourceManager.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"

namespace {

namespace fs = std::filesystem;
// Packages from earlier runs are reused from the temporary directory, so after changing this
// number the old package directories have to be deleted.
constexpr int kAssetsPerBundle = 100;

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
std::string Numbered(std::string prefix, int n) {
    prefix += std::to_string(n);
    return prefix;
}

// The writer, the dependency lists and the loading loop all take their names from here, so they
// cannot drift apart.
std::string BundleName(int b) {
    return Numbered("bench_", b);
}

// The directory must exist already, as ofstream does not create it. The stream is a temporary, so
// the file is flushed and closed when the statement ends.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The package for `bundles` bundles, once per size.
std::string Package(int bundles) {
    const fs::path root = fs::temp_directory_path() / Numbered("gc-bench-loads-", bundles);
    const fs::path dir = root / "assets/assetbundle";
    // An existing directory is taken as complete and nothing in it is checked, so changes to the
    // asset contents or dependencies do not reach a package already on disk.
    if (fs::exists(dir)) return root.string();
    fs::create_directories(dir);
    engine::AssetBundleManifest manifest;
    for (int b = 0; b < bundles; ++b) {
        engine::AssetBundleWriter writer;
        // Names run from t0 to t99 in every bundle, so an asset is identified by bundle and name
        // together.
        for (int a = 0; a < kAssetsPerBundle; ++a) {
            writer.Add(Numbered("t", a), "", engine::AssetKind::Text,
                       std::string_view("small text asset"));
        }
        std::vector<std::string> deps;
        // Bundle 0 depends on nothing, bundle 1 on bench_0, bundle 5 on bench_3 and bench_4.
        // Dependencies point to lower numbers only, so there are no cycles.
        for (int d = std::max(0, b - 2); d < b; ++d) deps.push_back(BundleName(d));
        manifest.AddBundle(BundleName(b), deps);
        WriteFile(dir / client::BundleFile::FileName(BundleName(b)),
                  writer.Write(engine::bundle_format::kPrefixSize));
    }
    // Written after the loop, once the manifest knows all bundles and their dependencies.
    engine::AssetBundleWriter manifestBundle;
    manifestBundle.Add("AssetBundleManifest", "", engine::AssetKind::Manifest,
                       manifest.Serialize());
    WriteFile(dir / client::BundleFile::FileName("assetbundle"),
              manifestBundle.Write(engine::bundle_format::kPrefixSize));
    return root.string();
}

void BM_LoadAsset(benchmark::State& state) {
    const int bundles = int(state.range(0));
    engine::Console::SetEcho(false);
    engine::Player player;
    // Builds the package if needed, before the timed loop, and points the engine at it before a
    // manager exists.
    engine::Directories::Set(Package(bundles), fs::temp_directory_path() / "gc-bench-loads-data");
    // Reset comes first, so that it does not undo the mode set on the next line.
    client::AppConst::Reset();
    client::AppConst::resourceMode = 1;
    std::vector<std::string> names;
    for (int a = 0; a < kAssetsPerBundle; ++a) names.push_back(Numbered("t", a));
    for (auto _ : state) {
        auto* host = engine::SceneObject::Create("host");
        auto* manager = host->AddComponent<client::ResourceManager>();
        manager->OnInit();
        // Goes upwards, so the two bundles that a bundle depends on have been loaded from before
        // its own turn comes.
        for (int b = 0; b < bundles; ++b) {
            const std::string bundle = BundleName(b);
            for (const auto& name : names) {
                benchmark::DoNotOptimize(
                    manager->LoadAsset<engine::TextAsset>(bundle, name, "bench"));
            }
        }
        // Destroys the manager with its host inside the timed loop, so the next pass starts with a
        // new one and the cost of closing counts.
        engine::Object::DestroyImmediate(host);
    }
    // 1,000 loads per pass for 10 bundles and 10,000 for 100, which makes the items per second of
    // the two sizes comparable.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * bundles * kAssetsPerBundle);
}
BENCHMARK(BM_LoadAsset)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
