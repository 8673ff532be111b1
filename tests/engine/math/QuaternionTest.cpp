/*
 * Checks the quaternion conventions against rotations that can be worked out by hand: handedness,
 * product order, Euler order, and the reading back of Euler angles. Most cases build a rotation
 * with AngleAxis or Euler, apply it to a vector or compare it with a second construction, and
 * allow a small tolerance. Results are usually compared as rotations and not as components,
 * because q and -q, or two different Euler triples, can describe the same turn. EXPECT_EQ is kept
 * for results that should be returned outright, such as the identity for degenerate input.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

TEST(QuaternionTest, RotatesVectorsLeftHanded) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // Two rows pin down axis handling. The axis (1, 1, 1) is not unit length and still has to act
    // as a direction: 120 degrees about it cycles x to y to z, so right becomes up. A zero axis
    // gives no direction to turn about, so 45 degrees around it must leave forward where it was.
    const Case cases[] = {
        // +y takes forward to right; +x takes forward down; +z takes right up.
        {Quaternion::AngleAxis(90.0f, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::AngleAxis(90.0f, Vector3::right), Vector3::forward, Vector3::down},
        {Quaternion::AngleAxis(90.0f, Vector3::forward), Vector3::right, Vector3::up},
        {Quaternion::AngleAxis(-90.0f, Vector3::up), Vector3::forward, Vector3::left},
        {Quaternion::AngleAxis(180.0f, Vector3::up), {1.0f, 2.0f, 3.0f}, {-1.0f, 2.0f, -3.0f}},
        {Quaternion::AngleAxis(120.0f, {1.0f, 1.0f, 1.0f}), Vector3::right, Vector3::up},
        {Quaternion::identity, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
        {Quaternion::AngleAxis(45.0f, Vector3::zero), Vector3::forward, Vector3::forward},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
}

// Both products use the same two turns, so only the order can explain the different results. Code
// that chains rotations depends on this: in a * b, b acts on the vector first.
TEST(QuaternionTest, MultiplicationAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // Pitch first turns forward down; yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    // Yaw first turns forward right; pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    // The product reads right to left: 50 about z, then 30 about x, then 40 about y. The three
    // angles differ so that swapping two of them or two factors would show up.
    const Quaternion expected = Quaternion::AngleAxis(40.0f, Vector3::up) *
                                Quaternion::AngleAxis(30.0f, Vector3::right) *
                                Quaternion::AngleAxis(50.0f, Vector3::forward);
    EXPECT_TRUE(SameRotation(q, expected, 1e-3f));
    // Roll then yaw: right rolls to up, which yaw keeps.
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 90.0f) * Vector3::right, Vector3::up));
}

TEST(QuaternionTest, EulerAnglesReadBackNormalised) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Expected angles are worked out by hand. Whole turns drop out, so (370, 740, -330) becomes
    // (10, 740 - 720, -330 + 360) = (10, 20, 30). For x = 100 the equivalent is 180 - 100 = 80
    // with y and z each moved by 180. At x = 90 a roll of z equals a yaw of -z, so (90, 0, 20)
    // reads back with y = 0 - 20 = -20, which is 340.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -45.0f}, {0.0f, 0.0f, 315.0f}},
        {{370.0f, 740.0f, -330.0f}, {10.0f, 20.0f, 30.0f}},
        {{45.0f, 180.0f, 270.0f}, {45.0f, 180.0f, 270.0f}},
        // x past 90 reads back as the equivalent with x in range.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
        // Close to straight down or up, but not there: all three still separate.
        {{89.5f, 30.0f, 10.0f}, {89.5f, 30.0f, 10.0f}},
        {{-89.9f, 45.0f, 20.0f}, {270.1f, 45.0f, 20.0f}},
        // Straight down or up: yaw and roll share an axis, all of it goes to y.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{-90.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
        {{90.0f, 0.0f, 20.0f}, {90.0f, 340.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.eulerAngles();
        // The rows share the same assertions, so the trace adds the input and the angles read back
        // to a failure message.
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z
                     << ") read back (" << angles.x << ", " << angles.y << ", " << angles.z << ")");
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f);
            // The range is half open: a full turn must read back as 0, not 360.
            EXPECT_LT(angles[axis], 360.0f);
            // DeltaAngle measures across the wrap, so 359.99 against an expected 0 is an error of
            // 0.01 and not of almost a full turn.
            EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.expected[axis]), 0.0f, 0.05f);
        }
        // Whatever triple was chosen, building a rotation from it must give the original one back.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.05f));
    }
}

TEST(QuaternionTest, EulerRoundTripsOverAGrid) {
    // The steps give 9 * 7 * 5 = 315 combinations. They are exact in float, so x lands on -90 and
    // 90 themselves, where yaw and roll merge. Rotations are compared instead of angles, since x
    // beyond 90 reads back as a different triple.
    for (float x = -180.0f; x <= 180.0f; x += 45.0f) {
        for (float y = -180.0f; y <= 180.0f; y += 60.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 75.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 angles = q.eulerAngles();
                ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.05f))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Forward need not be unit length and up need not be perpendicular to it. The two must not be
    // parallel here, because their cross product, used below as a plane normal, would vanish; that
    // case has its own check after the loop.
    const Case cases[] = {
        {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},
        {Vector3::back, Vector3::up},    {{1.0f, 1.0f, 1.0f}, Vector3::up},
        {Vector3::up, Vector3::forward}, {{0.0f, -2.0f, 5.0f}, {1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        // The rotated up lies in the plane of forward and the requested up,
        // on the requested up's side.
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0.0f, 1e-4f);
        // The plane check alone would also accept an up vector pointing the opposite way, so the
        // sign settles it.
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right),
                             Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    // A zero forward holds no direction, and the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // up parallel to forward still yields a rotation that faces forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(QuaternionTest, FromToRotation) {
    // The inputs include unnormalised vectors, an equal pair and two opposite pairs. Opposite
    // vectors can be joined by a half turn about many axes, so the checks leave the axis open.
    const Vector3 pairs[][2] = {
        {Vector3::forward, Vector3::right}, {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::up, Vector3::up},         {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},
    };
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(Near(q * pair[0].normalized(), pair[1].normalized()));
        // Mapping one direction to the other is not enough, as extra twist would pass that check.
        // Requiring the turn to equal the angle between the vectors demands the shortest rotation.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(pair[0], pair[1]),
                    0.01f);
    }
}

TEST(QuaternionTest, InverseAndAngle) {
    const Quaternion q = Quaternion::Euler(10.0f, 70.0f, -40.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity, 1e-3f));
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));

    // The 0.01 degree check further down rules out taking the angle from the dot product alone:
    // the cosine of 0.005 degrees is about 1 - 4e-9, which rounds to 1 in float and would give 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.0f, 90.0f, 0.0f)),
                90.0f, 1e-3f);
    // q and -q are one rotation.
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    // Small angles stay accurate.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f, 1e-3f);
}

TEST(QuaternionTest, SlerpAndLerpFollowTheShortArc) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
    // Slerp clamps t, so 2 stops at b, while SlerpUnclamped carries on to 2 * 90 = 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f),
                             Quaternion::AngleAxis(180.0f, Vector3::up)));
    // -b is the same target; blending must not take the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Identity and negB have a negative dot product. Without flipping one sign, the blend would
    // cover 270 degrees the other way and its midpoint would be -135 instead of 45.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f),
                             Quaternion::AngleAxis(30.0f, Vector3::up)));
    // The limit of 120 exceeds the 90 degrees left, so the target itself comes back without
    // overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
}

TEST(QuaternionTest, NormalizeAndAngleAxisRoundTrip) {
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity);
    // The length is the square root of 8, so this becomes about (0, 0.707, 0, 0.707).
    const Quaternion q = Quaternion::Normalize({0.0f, 2.0f, 0.0f, 2.0f});
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);

    float angle = 0.0f;
    Vector3 axis;
    // The axis comes back at unit length: (0, 3, 4) has length 5, giving (0, 0.6, 0.8).
    Quaternion::AngleAxis(75.0f, {0.0f, 3.0f, 4.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, {0.0f, 0.6f, 0.8f}));
}

}  // namespace
}  // namespace engine
