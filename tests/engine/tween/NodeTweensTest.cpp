/*
 * Runs tweens on scene nodes and materials through the player's frame loop and compares the
 * results with values worked out by hand. A frame lasts 0.25 s, so a one-second tween is a quarter
 * done after one frame and finished after four. Linear easing is set wherever a halfway value is
 * checked, while tweens left on the default ease are checked at their end. The last two tests
 * build a TweenPath directly and need no frames.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Real frames: the player's tween system runs the default manager.
class NodeTweensTest : public ::testing::Test {
  protected:
    NodeTweensTest() { player.SetSimulatedFrameTime(0.25); }
    // The default manager and the time scale are global and outlive the fixture, so both are put
    // back to keep one test from affecting the next.
    ~NodeTweensTest() override {
        TweenManager::Reset();
        Time::SetTimeScale(1);
    }

    // Members are built in this order: the player exists before the object is created, and node
    // refers into that object, so it must come last.
    Player player;
    SceneObject* object = SceneObject::Create("moved");
    Node& node = *object->node();
};

TEST_F(NodeTweensTest, MoveLocalRunsInTheFrameLoop) {
    node.SetLocalPosition({1, 0, 0});
    Tweens::MoveLocal(node, {5, 2, 0}, 1.0f).SetEase(Ease::Linear);
    player.Frame();
    // A quarter of the way from (1, 0, 0) to (5, 2, 0): 1 + 0.25 * 4 = 2 and 0.25 * 2 = 0.5.
    ExpectNear(node.localPosition(), {2, 0.5f, 0});
    player.RunFrames(3);
    // Compared exactly, because a finished tween must land on its end value and not merely close
    // to it.
    EXPECT_EQ(node.localPosition(), Vector3(5, 2, 0));
}

TEST_F(NodeTweensTest, MoveReachesTheWorldPointUnderAMovedParent) {
    auto* parent = SceneObject::Create("parent");
    parent->node()->SetLocalPosition({10, 0, 0});
    parent->node()->SetLocalScale({2, 2, 2});
    object->SetParent(parent, false);
    Tweens::Move(node, {0, 4, 0}, 0.5f);
    player.RunFrames(2);
    ExpectNear(node.position(), {0, 4, 0});
    // The parent sits at x = 10 with scale 2, so the local point is (0 - 10) / 2 = -5 and 4 / 2 =
    // 2.
    ExpectNear(node.localPosition(), {-5, 2, 0});
}

TEST_F(NodeTweensTest, ScaleAndRotateLocal) {
    Tweens::Scale(node, {3, 3, 1}, 0.5f);
    Tweens::RotateLocal(node, {0, 0, 90}, 0.5f).SetEase(Ease::Linear);
    player.Frame();
    ExpectNear(node.localEulerAngles(), {0, 0, 45});
    player.Frame();
    EXPECT_EQ(node.localScale(), Vector3(3, 3, 1));
    ExpectNear(node.localEulerAngles(), {0, 0, 90});
}

TEST_F(NodeTweensTest, RotateByLocalTurnsAboutTheNodesOwnAxes) {
    const Quaternion start = Quaternion::Euler(30, 20, 0);
    node.SetLocalRotation(start);
    Tweens::RotateByLocal(node, {0, 0, 90}, 1.0f).SetEase(Ease::Linear);
    player.Frame();
    // The turn is multiplied on the right of the start rotation, which makes it a turn about the
    // node's own z axis. One frame of four gives 90 / 4 = 22.5 degrees.
    EXPECT_NEAR(Quaternion::Angle(node.localRotation(), start * Quaternion::Euler(0, 0, 22.5f)),
                0.0f, 0.05f);
    player.RunFrames(3);
    EXPECT_NEAR(Quaternion::Angle(node.localRotation(), start * Quaternion::Euler(0, 0, 90)), 0.0f,
                0.05f);
}

TEST_F(NodeTweensTest, PathLocalWalksTheWayPointsAtConstantSpeed) {
    // Legs of 1 and 3: a quarter of the time reaches the first corner.
    Tweens::PathLocal(node, {{1, 0, 0}, {1, 3, 0}}, 1.0f).SetEase(Ease::Linear);
    player.Frame();
    ExpectNear(node.localPosition(), {1, 0, 0});
    player.Frame();
    // Half of the total length 4 is 2: one unit along the first leg, then one up the second.
    ExpectNear(node.localPosition(), {1, 1, 0});
    player.RunFrames(2);
    EXPECT_EQ(node.localPosition(), Vector3(1, 3, 0));
}

TEST_F(NodeTweensTest, PathLocalTurnsTheNodeAlongThePathInItsMode) {
    struct Case {
        const char* name;
        PathOptions options;
        std::vector<Vector3> points;  // from the origin; two legs of 2
        Vector3 firstLeg, secondLeg;  // where options.forwardAxis then points
        Vector3 kept;                 // an axis the turn must leave alone
    };
    const Vector3 x = Vector3::right, y = Vector3::up, z = Vector3::forward;
    // The top-down case drops the y part of each leg, so (2, 2, 0) faces x. The side view drops z,
    // so its second leg (-2, 0, 1) faces -x.
    const Case cases[] = {
        {"full 3D", {.orient = OrientType::ToPath}, {{2, 0, 0}, {2, 0, 2}}, x, z, y},
        {"full 3D climbing, +x forward",
         {.orient = OrientType::ToPath, .forwardAxis = x},
         {{0, 0, 2}, {0, 2, 2}},
         z,
         y,
         Vector3::zero},
        {"top-down ignores the climb",
         {.mode = PathMode::TopDown2D, .orient = OrientType::ToPath},
         {{2, 2, 0}, {2, 2, -2}},
         x,
         -z,
         y},
        {"side view, +x forward",
         {.mode = PathMode::Sidescroller2D, .orient = OrientType::ToPath, .forwardAxis = x},
         {{0, 2, 0}, {-2, 2, 1}},
         y,
         -x,
         z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node is shared by all cases and a path starts where the node stands, so the pose is
        // reset. The four frames below finish each tween before the next one begins.
        node.SetLocalPosition(Vector3::zero);
        node.SetLocalRotation(Quaternion::identity);
        Tweens::PathLocal(node, c.points, 1.0f, c.options).SetEase(Ease::Linear);
        player.Frame();  // a quarter: half way along the first leg
        ExpectNear(node.localRotation() * c.options.forwardAxis, c.firstLeg);
        // A zero axis means the case has none to check, as when the path climbs in full 3D.
        if (c.kept != Vector3::zero) ExpectNear(node.localRotation() * c.kept, c.kept);
        player.RunFrames(3);  // the end: along the last leg
        ExpectNear(node.localRotation() * c.options.forwardAxis, c.secondLeg);
        if (c.kept != Vector3::zero) ExpectNear(node.localRotation() * c.kept, c.kept);
        ExpectNear(node.localPosition(), c.points.back());
    }
}

TEST_F(NodeTweensTest, PathLocalLeavesTheRotationAloneUnlessAskedToOrient) {
    // Two ways to leave the rotation alone: no orientation asked for, or ToPath asked for under a
    // mode that ignores it.
    for (const PathOptions& options :
         {PathOptions{}, PathOptions{.mode = PathMode::Ignore, .orient = OrientType::ToPath}}) {
        node.SetLocalPosition(Vector3::zero);
        node.SetLocalRotation(Quaternion::Euler(0, 30, 0));
        const Quaternion turned = node.localRotation();
        Tweens::PathLocal(node, {{2, 0, 0}, {2, 0, 2}}, 0.5f, options);
        player.RunFrames(2);
        ExpectNear(node.localPosition(), {2, 0, 2});
        EXPECT_EQ(node.localRotation(), turned);
    }
}

TEST_F(NodeTweensTest, MaterialColorTweensTheMainOrANamedColour) {
    Material material("Unlit/Color");
    material.SetColor(Color(0, 0, 0, 1));
    Tweens::MaterialColor(material, Color(1, 0.5f, 0, 1), 0.5f).SetEase(Ease::Linear);
    // Runs beside the main colour's tween on the same material, so each must write only its own
    // property.
    Tweens::MaterialColor(material, "_TintColor", Color(0, 0, 1, 1), 0.5f);
    player.Frame();
    EXPECT_NEAR(material.color().r, 0.5f, 1e-5f);
    player.Frame();
    EXPECT_EQ(material.color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(material.GetColor("_TintColor"), Color(0, 0, 1, 1));
}

TEST_F(NodeTweensTest, TimeScaleZeroStopsOnlyScaledTweens) {
    auto* other = SceneObject::Create("independent");
    Tweens::MoveLocal(node, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time, so it still moves 0.25 in a frame
    // when the time scale is 0.
    Tweens::MoveLocal(*other->node(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    player.Frame();
    EXPECT_EQ(node.localPosition(), Vector3::zero);
    ExpectNear(other->node()->localPosition(), {0.25f, 0, 0});
}

TEST_F(NodeTweensTest, DestroyedNodeEndsItsTweenSilently) {
    bool called = false;
    auto tween = Tweens::MoveLocal(node, {1, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    tween.OnKill([&] { called = true; });
    player.Frame();
    Object::Destroy(object);
    // Five frames are 1.25 s, enough for the tween to have completed had the node survived.
    player.RunFrames(5);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0);
}

TEST(TweenPathTest, CatmullRomPassesThroughItsPointsAndBends) {
    const TweenPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, 8);
    // Two segments of 8 steps plus the starting point make 17 samples, which puts the middle way
    // point at index 8.
    ASSERT_EQ(path.samples().size(), 17u);
    EXPECT_EQ(path.samples()[8], Vector3(1, 1, 0));
    EXPECT_EQ(path.PointAt(1.0f), Vector3(2, 0, 0));
    // The curve leaves the straight legs between the points.
    const Vector3 quarter = path.samples()[4];
    EXPECT_GT(quarter.y, quarter.x + 0.01f);
    // Symmetric path: halfway along its length is the middle point.
    ExpectNear(path.PointAt(0.5f), {1, 1, 0}, 1e-3f);
}

TEST(TweenPathTest, CollinearCatmullRomStaysOnTheLine) {
    // The unequal gaps of 1 and 2 matter: a curve that ran past a point and came back would be
    // longer than 3.
    const TweenPath path({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, PathType::CatmullRom, 5);
    for (const Vector3& p : path.samples()) EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
