/*
 * Checks how AssetBundleManifest orders dependencies, ends on cycles, and survives serializing.
 * Sample() builds one small graph with a shared dependency, which the ordering, bundle and damage
 * tests reuse. The last test alters single bytes of its serialized form and expects FromPayload to
 * refuse each result with an error text.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Player.h"
#include "tests/engine/assets/AssetTestData.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

// ui_bag -> [ui_common, atlas_bag]; ui_common -> [atlas_common, font];
// atlas_bag -> [atlas_common] (shared, so a diamond); atlas_common -> [shader].
std::unique_ptr<AssetBundleManifest> Sample() {
    // "UI_Bag" is given in mixed case on purpose: names are stored in lower case and lookups
    // ignore case.
    auto m = std::make_unique<AssetBundleManifest>();
    m->AddBundle("UI_Bag", {"ui_common", "atlas_bag"});
    m->AddBundle("ui_common", {"atlas_common", "font"});
    m->AddBundle("atlas_bag", {"atlas_common"});
    m->AddBundle("atlas_common", {"shader"});
    return m;
}

TEST(AssetBundleManifestTest, AllDependenciesDepthFirstInDeclarationOrderOnce) {
    const auto sample = Sample();
    const auto& m = *sample;
    // The walk goes ui_common, its atlas_common, that one's shader, then font, and last atlas_bag.
    // Reached again through atlas_bag, atlas_common is not listed twice.
    EXPECT_EQ(m.GetAllDependencies("ui_bag"),
              (Names{"ui_common", "atlas_common", "shader", "font", "atlas_bag"}));
    EXPECT_EQ(m.GetAllDependencies("UI_BAG"), m.GetAllDependencies("ui_bag"));
    EXPECT_EQ(m.GetAllDependencies("atlas_bag"), (Names{"atlas_common", "shader"}));
    EXPECT_EQ(m.GetDirectDependencies("ui_bag"), (Names{"ui_common", "atlas_bag"}));
    EXPECT_TRUE(m.GetAllDependencies("shader").empty());
    EXPECT_TRUE(m.GetAllDependencies("unknown").empty());
    // Bundles are listed in the order they are first mentioned, as a bundle or as a dependency.
    // font and shader therefore appear without an AddBundle of their own.
    EXPECT_EQ(m.GetAllAssetBundles(),
              (Names{"ui_bag", "ui_common", "atlas_bag", "atlas_common", "font", "shader"}));
}

TEST(AssetBundleManifestTest, CyclesEndAndNeverListTheBundleItself) {
    AssetBundleManifest m;
    m.AddBundle("a", {"b"});
    m.AddBundle("b", {"c", "a"});
    m.AddBundle("c", {"b"});
    // From a the walk reaches b, then c, whose b is already listed; the a named by b is the start
    // and is left out. From c it gives b, then a.
    EXPECT_EQ(m.GetAllDependencies("a"), (Names{"b", "c"}));
    EXPECT_EQ(m.GetAllDependencies("c"), (Names{"b", "a"}));
}

TEST(AssetBundleManifestTest, TravelsInABundleAsItsOwnKind) {
    Player player;
    AssetBundleWriter w;
    w.Add("AssetBundleManifest", "", AssetKind::Manifest, Sample()->Serialize());
    // A full round trip: the serialized manifest is packed as an asset, opened from memory and
    // loaded by type, then compared with a freshly built sample.
    auto* bundle = AssetBundle::OpenFromMemory(w.Write()).bundle;
    ASSERT_TRUE(bundle);
    auto* m = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAllAssetBundles(), Sample()->GetAllAssetBundles());
    EXPECT_EQ(m->GetAllDependencies("ui_bag"), Sample()->GetAllDependencies("ui_bag"));
}

TEST(AssetBundleManifestTest, MalformedPayloadsAreRefused) {
    const Bytes good = Sample()->Serialize();
    // Copies the good payload and changes one byte, so each refusal has a single cause.
    auto damaged = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // One byte short and, below, one byte too long: the payload must end exactly where its
    // contents do.
    Bytes cut(good.begin(), good.end() - 1);
    // Numbers are little-endian, so 0x7F at offset 11 lands in the top byte of the count 6 and
    // makes it 0x7F000006. Offset 24 normally holds 1 for ui_common; 0 points back at ui_bag, and
    // 200 exceeds the six bundles.
    Bytes trailing = good;
    trailing.push_back(0);
    // Bundle 0 is "ui_bag" (2 + 6 bytes at 12), then its count at 20 and its
    // first dependency index at 24.
    const std::vector<Bytes> bad = {
        {},
        damaged(0, 'X'),    // magic
        damaged(4, 9),      // version
        damaged(11, 0x7F),  // absurd bundle count
        damaged(14, 'U'),   // upper-case name
        damaged(24, 0),     // depends on itself
        damaged(24, 200),   // index out of range
        damaged(23, 0x7F),  // absurd dependency count
        cut,
        trailing,
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // A new string per case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(AssetBundleManifest::FromPayload("m", bad[i], error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
    std::string error;
    // The untouched payload must still load, which shows that the refusals above come from the
    // damage.
    EXPECT_TRUE(AssetBundleManifest::FromPayload("m", good, error)) << error;
}

}  // namespace
}  // namespace engine::test
