/*
 * Checks that asynchronous bundle opens and asset loads finish on a later frame, not inside the
 * call itself. Requests are polled through isDone, which changes while the player runs a frame,
 * and a task can wait on it in the same way. Failures complete too, with an error or an empty
 * asset, so a waiting caller is not left hanging.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "tests/engine/assets/AssetTestData.h"

namespace engine::test {
namespace {

class AssetBundleAsyncTest : public ::testing::Test {
  protected:
    AssetBundleAsyncTest() {
        AssetBundleWriter w;
        w.Add("note", "Assets/note.txt", AssetKind::Text, std::string_view("async"));
        // The bundle starts 18 bytes into the file, so readers must pass the same offset.
        dir.Write("bundle", w.Write(std::size_t(18)));
    }
    TempDir dir;
    Player player;
};

TEST_F(AssetBundleAsyncTest, OpenCompletesOnTheNextFrame) {
    player.Frame();
    auto good = AssetBundle::OpenAsync(dir.File("bundle"), 18);
    // Offset 0 reads the bytes in front of the bundle, so the open fails on its magic.
    auto bad = AssetBundle::OpenAsync(dir.File("bundle"), 0);
    auto missing = AssetBundle::OpenAsync(dir.File("nothing"), 18);
    EXPECT_FALSE(good->isDone());
    EXPECT_EQ(good->progress(), 0.0f);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    player.Frame();
    ASSERT_TRUE(good->isDone() && bad->isDone() && missing->isDone());
    EXPECT_EQ(good->progress(), 1.0f);
    ASSERT_TRUE(good->bundle()) << good->error();
    EXPECT_EQ(good->bundle()->LoadAsset<TextAsset>("note")->text(), "async");
    EXPECT_FALSE(bad->bundle());
    EXPECT_NE(bad->error().find("magic"), std::string::npos);
    EXPECT_FALSE(missing->bundle());
    EXPECT_FALSE(missing->error().empty());
}

TEST_F(AssetBundleAsyncTest, AssetLoadCompletesOnTheNextFrameOrEmptyAfterUnload) {
    auto* bundle = AssetBundle::Open(dir.File("bundle"), 18).bundle;
    ASSERT_TRUE(bundle);
    auto byPath = bundle->LoadAssetAsync("Assets/note.txt", AssetKind::Text);
    auto wrongKind = bundle->LoadAssetAsync("note", AssetKind::Texture);
    EXPECT_FALSE(byPath->isDone());
    player.Frame();
    ASSERT_TRUE(byPath->isDone() && wrongKind->isDone());
    ASSERT_TRUE(byPath->As<TextAsset>());
    EXPECT_EQ(byPath->As<TextAsset>()->text(), "async");
    EXPECT_FALSE(wrongKind->asset());

    // Unloading before the frame that would deliver the asset completes the request empty instead
    // of leaving it pending.
    auto late = bundle->LoadAssetAsync("note");
    bundle->Unload(true);
    player.Frame();
    EXPECT_TRUE(late->isDone());
    EXPECT_FALSE(late->asset());
}

// The way the runtime uses it: a per-frame task waiting on the request.
class OpenInTask : public Behaviour {
  public:
    std::string path;
    // With both still at -1 the test compares -1 with 0 and fails, so a task that never ran cannot
    // pass.
    int startFrame = -1;
    int doneFrame = -1;
    Ref<AssetBundle> bundle;

    void OnStart() override { StartTask(Run()); }
    Task Run() {
        startFrame = Time::frameCount();
        auto request = AssetBundle::OpenAsync(path, 18);
        // Named: gcc 12 destroys a lambda temporary inside co_await twice,
        // which would drop the request's count one time too many.
        auto opened = [request] { return request->isDone(); };
        co_await Until(opened);
        doneFrame = Time::frameCount();
        bundle = request->bundle();
    }
};

TEST_F(AssetBundleAsyncTest, TaskWaitingForAnOpenResumesOnALaterFrame) {
    auto* loader = SceneObject::Create("loader")->AddComponent<OpenInTask>();
    // Set before the first frame, because OnStart runs then and the task reads the path at once.
    loader->path = dir.File("bundle");
    player.RunFrames(3);
    EXPECT_EQ(loader->doneFrame, loader->startFrame + 1);
    EXPECT_TRUE(loader->bundle);
}

}  // namespace
}  // namespace engine::test
