/*
 * Reads a small skeleton document and checks the bone transforms it gives at rest, while animated,
 * mirrored and after a restart, through the pose, the scene component and the UI graphic. Most
 * expectations come from one three-bone chain, worked out by hand from parent to child. The
 * fixture's simulated clock moves a quarter second a frame, so frame counts convert directly into
 * animation time. The last tests cover documents that must be refused and decoding as a bundled
 * asset.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/SkeletonData.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/SkeletonAfterimage.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {
namespace {

// Positions pass through sines and cosines along the chain, so they are compared with a tolerance.
constexpr float kEps = 1e-4f;

// Listed children first: the reader puts parents first.
constexpr const char* kChain = R"({
  "bones": [
    {"name": "hand", "parent": "arm", "x": 0.5, "rotation": -90, "scale": [1, 0.5]},
    {"name": "root", "x": 1, "rotation": 90, "scale": 2},
    {"name": "arm", "parent": "root", "x": 1}
  ],
  "animations": [
    {"name": "wave", "duration": 2,
     "keys": {"arm": {"rotation": [[1, 90], [0, 0]]}, "root": {"x": [[0, 1], [2, 3]]}}},
    {"name": "still", "duration": 0.5}
  ],
  "atlases": ["hero_atlas"]
})";

std::unique_ptr<SkeletonData> Read(const char* text) {
    std::string error;
    auto data = SkeletonData::FromText("hero", text, error);
    // An ASSERT macro needs a function returning void, so this records the failure and still
    // returns the null pointer.
    EXPECT_TRUE(data) << error;
    return data;
}

void ExpectBone(const Bone* b, float x, float y, float rotation) {
    // Leaves only this helper when the bone is missing, which prevents the null access below; the
    // calling test carries on.
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->worldX, x, kEps) << b->name();
    EXPECT_NEAR(b->worldY, y, kEps) << b->name();
    EXPECT_NEAR(b->worldRotation(), rotation, kEps) << b->name();
}

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    SkeletonAnimationTest() { Console::SetEcho(false); }
    ~SkeletonAnimationTest() override { Console::Reset(); }

    // The data and animation are set while the object is inactive, so the skeleton starts with
    // both in place. A null d is allowed and gives a component that is not valid.
    SkeletonAnimation* Make(SkeletonData* d, const std::string& animation = {}) {
        SceneObject* o = SceneObject::Create("Hero");
        o->SetActive(false);
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->SetSkeletonDataAsset(d);
        s->SetAnimationName(animation);
        o->SetActive(true);
        return s;
    }

    Player player{PlayerOptions{ClockMode::Simulated, 0.25, 0.02}};
    ConsoleCapture console;
    std::unique_ptr<SkeletonData> data = Read(kChain);
};

TEST_F(SkeletonAnimationTest, ChainWorldTransformsAtRest) {
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones().size(), 3u);
    EXPECT_EQ(data->bones()[0].name, "root");
    EXPECT_EQ(data->bones()[1].name, "arm");
    EXPECT_EQ(data->bones()[2].name, "hand");
    SkeletonPose pose(*data);
    ExpectBone(pose.FindBone("root"), 1, 0, 90);
    // The arm's x of 1 is doubled by root's scale and turned 90 degrees, giving (1, 0 + 2).
    ExpectBone(pose.FindBone("arm"), 1, 2, 90);
    // The hand's 0.5 is doubled to 1 and points up, giving (1, 3); its rotation is 90 + 0 - 90 =
    // 0. Its scale is 2 * 1 by 2 * 0.5.
    ExpectBone(pose.FindBone("hand"), 1, 3, 0);
    EXPECT_NEAR(pose.FindBone("hand")->worldScaleX(), 2, kEps);
    EXPECT_NEAR(pose.FindBone("hand")->worldScaleY(), 1, kEps);
    EXPECT_EQ(pose.FindBone("tail"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 2);
    EXPECT_EQ(data->FindAnimation("run"), nullptr);
}

TEST_F(SkeletonAnimationTest, KeyedBonesAtATimeWithTimeScaleAndLoop) {
    SkeletonAnimation* s = Make(data.get(), "wave");
    ASSERT_TRUE(s->valid());
    EXPECT_NE(s->meshRenderer(), nullptr);
    EXPECT_EQ(s->firstAtlasMaterialName(), "hero_atlas");
    s->timeScale = 0.5f;
    player.RunFrames(4);  // one second at half speed
    EXPECT_NEAR(s->time(), 0.5f, kEps);
    // root x 1.5; arm turned 45 on top of the root's 90.
    ExpectBone(s->FindBone("root"), 1.5f, 0, 90);
    ExpectBone(s->FindBone("arm"), 1.5f, 2, 135);
    // The hand lies one unit from the arm along 135 degrees, which is (-sqrt(0.5), sqrt(0.5)), and
    // its rotation is 135 - 90 = 45.
    ExpectBone(s->FindBone("hand"), 1.5f - std::sqrt(0.5f), 2 + std::sqrt(0.5f), 45);
    s->timeScale = 1;
    // Eight frames add 2 s to the 0.5 s reached so far, and 2.5 wraps to 0.5, so the earlier pose
    // returns.
    player.RunFrames(8);  // 2.5 s into a 2 s loop
    EXPECT_NEAR(s->time(), 0.5f, kEps);
    ExpectBone(s->FindBone("arm"), 1.5f, 2, 135);
}

TEST_F(SkeletonAnimationTest, OnceThroughCompletesAndStays) {
    SkeletonAnimation* s = Make(data.get(), "wave");
    s->loop = false;
    int completions = 0;
    auto sub = s->onComplete().Subscribe([&](const std::string& name) {
        EXPECT_EQ(name, "wave");
        ++completions;
    });
    // Three seconds against a duration of two: the time stops at 2, and the extra frames must not
    // report completion again.
    player.RunFrames(12);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(s->time(), 2);
    ExpectBone(s->FindBone("root"), 3, 0, 90);
}

TEST_F(SkeletonAnimationTest, MirroredSkeletonAndSceneTransform) {
    SkeletonAnimation* s = Make(data.get());
    s->scaleX = -1;
    s->node()->SetLocalPosition({10, 20, 0});
    player.Frame();
    const Bone* hand = s->FindBone("hand");
    // Mirroring negates x, taking the hand from (1, 3) to (-1, 3) and its direction from 0 to 180
    // degrees.
    ExpectBone(hand, -1, 3, 180);
    // Bone coordinates are relative to the skeleton; the node's (10, 20) is added only here,
    // giving (9, 23).
    const Vector3 world = s->BoneWorldPosition(*hand);
    EXPECT_NEAR(world.x, 9, kEps);
    EXPECT_NEAR(world.y, 23, kEps);
    // Deactivated, it keeps its last pose.
    s->sceneObject()->SetActive(false);
    player.Frame();
    ExpectBone(s->FindBone("hand"), -1, 3, 180);

    // One never active poses at rest when asked.
    SceneObject* o = SceneObject::Create("Sleeper");
    o->SetActive(false);
    auto* sleeper = o->AddComponent<SkeletonAnimation>();
    sleeper->SetSkeletonDataAsset(data.get());
    // FindBone sets up the pose on demand, since no activation or frame has done so.
    ExpectBone(sleeper->FindBone("hand"), 1, 3, 0);
}

TEST_F(SkeletonAnimationTest, InitializeAndAnimationNames) {
    SkeletonAnimation* s = Make(data.get(), "wave");
    player.RunFrames(2);
    EXPECT_NEAR(s->time(), 0.5f, kEps);
    s->Initialize(false);  // already done: nothing changes
    EXPECT_NEAR(s->time(), 0.5f, kEps);
    // Forcing it restarts the current animation at zero and poses the bones at once, before
    // another frame.
    s->Initialize(true);
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(s->AnimationName(), "wave");
    ExpectBone(s->FindBone("root"), 1, 0, 90);

    s->SetAnimationName("run");  // unknown: logged, nothing changes
    EXPECT_EQ(s->AnimationName(), "wave");
    EXPECT_TRUE(console.Contains("no animation \"run\""));
    s->SetAnimationName("still");
    EXPECT_EQ(s->AnimationName(), "still");
    // "still" has no keys, so the arm has to be back at its rest pose, with nothing left over from
    // "wave".
    ExpectBone(s->FindBone("arm"), 1, 2, 90);

    // Without a document there is nothing to find.
    SkeletonAnimation* empty = Make(nullptr, "wave");
    EXPECT_FALSE(empty->valid());
    EXPECT_EQ(empty->FindBone("root"), nullptr);
    player.Frame();
}

TEST_F(SkeletonAnimationTest, AfterimageSpawnsFadesAndCaps) {
    SkeletonAnimation* s = Make(data.get(), "wave");
    auto* after = s->sceneObject()->AddComponent<SkeletonAfterimage>();
    after->spawnInterval = 0.5f;
    after->maxCount = 2;
    after->fadeSpeed = 100;
    after->color = {255, 0, 0, 200};
    player.Frame();
    EXPECT_TRUE(after->copies().empty());
    after->on = true;
    // The first copy appears on the first frame after switching on, without waiting out the
    // interval.
    player.Frame();
    ASSERT_EQ(after->copies().size(), 1u);
    player.RunFrames(4);  // a second: two more spawned, capped at two
    ASSERT_EQ(after->copies().size(), 2u);
    // The cap drops the oldest copy. The front is the older of the two left, so it has faded
    // further.
    EXPECT_LT(after->copies().front().alpha, after->copies().back().alpha);
    after->on = false;
    // Two seconds at 100 a second use up the full 200, so even the newest copy is gone.
    player.RunFrames(8);  // 200 alpha at 100 a second
    EXPECT_TRUE(after->copies().empty());
}

TEST_F(SkeletonAnimationTest, GraphicOverADocumentPosesItsBones) {
    SceneObject* o = SceneObject::Create("UIHero");
    auto* g = o->AddComponent<SkeletonGraphic>();
    EXPECT_EQ(g->FindBone("root"), nullptr);
    g->SetSkeletonData(data.get());
    EXPECT_TRUE(g->HasAnimation("wave"));
    EXPECT_FLOAT_EQ(g->AnimationDuration("still"), 0.5f);
    ASSERT_TRUE(g->SetAnimation(0, "wave", true));
    player.RunFrames(4);
    // One second into "wave", halfway between the x keys 1 and 3.
    ExpectBone(g->FindBone("root"), 2, 0, 90);
}

// Each case pairs a faulty document with a piece of the message it must cause. The result must be
// null, so one bad bone or key rejects the entire document and not just that entry.
TEST(SkeletonDataTest, BadDocumentsAreRefusedWhole) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"bones": [{"name": "a", "parent": "ghost"}]})", "unknown parent \"ghost\""},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
         "its own ancestor"},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", "its own ancestor"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "duplicate bone name \"a\""},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "not a number"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "w", "duration": 1,
             "keys": {"b": {"x": [[0, 1]]}}}]})",
         "missing bone \"b\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "w", "duration": 1,
             "keys": {"a": {"x": [[0, "up"]]}}}]})",
         "not [time, value]"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "w", "duration": -1}]})",
         "bad duration"},
        {R"({"bones": []})", "non-empty \"bones\""},
        {R"([1, 2])", "JSON object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::FromText("bad", c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SkeletonDataTest, DecodedAsItsOwnAssetKind) {
    const std::string text = kChain;
    BundleEntry entry{"hero", "Skeletons/hero.skeleton", AssetKind::Skeleton, 0, text.size()};
    std::string error;
    auto object = AssetDecoder::Decode(
        entry, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), {},
        error);
    ASSERT_TRUE(object) << error;
    auto* skeleton = dynamic_cast<SkeletonData*>(object.get());
    ASSERT_NE(skeleton, nullptr);
    // The hand is listed first in the text but found last, so decoding also puts parents before
    // children.
    EXPECT_EQ(skeleton->FindBoneIndex("hand"), 2);
    EXPECT_EQ(AssetKindName(AssetKind::Skeleton), "Skeleton");
    EXPECT_EQ(AssetKindForTypeName("SkeletonData"), AssetKind::Skeleton);
}

}  // namespace
}  // namespace engine
