#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/UnloadUnusedAssetsOperation.h"
#include "engine/core/Player.h"
#include "tests/engine/assets/AssetTestData.h"

namespace engine::test {
namespace {

class UnloadUnusedAssetsTest : public ::testing::Test {
  protected:
    AssetRegistry& registry() { return player.System<AssetRegistry>(); }
    Player player;
};

TEST_F(UnloadUnusedAssetsTest, FreesLeftoversNoRefPointsToAndKeepsTheRest) {
    AssetBundleWriter w;
    w.Add("held", "", AssetKind::Text, std::string_view("1"));
    w.Add("loose", "", AssetKind::Text, std::string_view("2"));
    // "atlas" sorts before the sprite that uses it, so only a second pass of
    // the sweep can see it unused.
    w.Add("atlas", "", AssetKind::Texture, MakePng(1, 1, {Color32(9, 9, 9)}));
    w.Add("spr", "", AssetKind::Sprite, std::string_view(R"({"texture": "atlas"})"));
    const auto bytes = w.Write();

    auto* closed = AssetBundle::OpenFromMemory(bytes).bundle;
    Ref<TextAsset> held(closed->LoadAsset<TextAsset>("held"));
    Ref<TextAsset> loose(closed->LoadAsset<TextAsset>("loose"));
    Ref<Sprite> sprite(closed->LoadAsset<Sprite>("spr"));  // holds "atlas" by Ref
    Ref<Texture> texture(sprite->texture());
    closed->Unload(false);
    auto* open = AssetBundle::OpenFromMemory(bytes).bundle;
    Ref<TextAsset> inOpenBundle(open->LoadAsset<TextAsset>("loose"));

    // Refs count as users, so the test watches the dropped ones through weak
    // pointers to their life records, which count for nothing.
    const std::weak_ptr<ObjectLife> looseWatch = loose->life();
    const std::weak_ptr<ObjectLife> textureWatch = texture->life();
    loose.reset();
    texture.reset();
    sprite.reset();
    EXPECT_EQ(registry().orphanCount(), 4u);

    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Resources::UnloadUnusedAssets(), op);  // one sweep at a time
    player.RunFrames(3);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // "loose", the sprite and then its texture went; "held" stays, and so does
    // everything of the open bundle.
    EXPECT_EQ(registry().orphanCount(), 1u);
    EXPECT_TRUE(held);
    EXPECT_EQ(held->text(), "1");
    EXPECT_TRUE(inOpenBundle);
    EXPECT_TRUE(looseWatch.expired());
    EXPECT_TRUE(textureWatch.expired());
}

TEST_F(UnloadUnusedAssetsTest, RunsOverSeveralFramesWithProgressBelowOne) {
    AssetBundleWriter w;
    const int count = int(AssetRegistry::kSweepBatch) * 3;
    for (int i = 0; i < count; ++i) {
        w.Add("t" + std::to_string(i), "", AssetKind::Text, std::string_view("x"));
    }
    auto* b = AssetBundle::OpenFromMemory(w.Write()).bundle;
    b->LoadAllAssets();
    b->Unload(false);

    auto op = Resources::UnloadUnusedAssets();
    std::vector<float> seen;
    for (int frame = 0; frame < 10 && !op->isDone(); ++frame) {
        seen.push_back(op->progress());
        player.Frame();
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_LT(seen[i], 1.0f);
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]);
        }
    }
    EXPECT_EQ(registry().orphanCount(), 0u);
}

TEST_F(UnloadUnusedAssetsTest, NothingToFreeStillFinishesOnALaterFrame) {
    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    player.Frame();
    EXPECT_TRUE(op->isDone());
}

}  // namespace
}  // namespace engine::test
