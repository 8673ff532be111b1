/*
 * Checks vector arithmetic with inputs whose results are easy to work out by hand, including zero
 * vectors, out-of-range blend factors and conversions between sizes. Exact comparison is used
 * where the float results should come out exactly, and ExpectNear or EXPECT_NEAR where roots or
 * trigonometry bring rounding. The two SmoothDamp tests run a small frame loop that feeds position
 * and velocity back into the next step.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Compares component by component, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
    // right x up = forward only holds with z forward and a left-handed reading.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3Test, NormalizeOfTinyOrZeroIsZero) {
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    // A length of 1e-6 counts as zero. Dividing by it would give (1, 0, 0), a full-size direction
    // made from what may be rounding noise.
    EXPECT_EQ(Vector3::Normalize({1e-6f, 0.0f, 0.0f}), Vector3::zero);
    EXPECT_EQ(Vector2::Normalize({0.0f, 1e-6f}), Vector2::zero);
    EXPECT_EQ(Vector4::zero.normalized(), Vector4::zero);

    Vector3 v{3.0f, 0.0f, 4.0f};
    // Unlike normalized() and the static form, this call changes v itself. The length is 5, so 3
    // and 4 become 0.6 and 0.8.
    v.Normalize();
    ExpectNear(v, {0.6f, 0.0f, 0.8f});
}

TEST(Vector3Test, LerpClampsButUnclampedExtrapolates) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 4.0f, -2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -1.0f));
    // Lerp limits t to the range 0 to 1, so 2 gives b and -1 gives a. LerpUnclamped with t = 2
    // gives twice b, because a is zero.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4.0f, 8.0f, -4.0f));
}

TEST(Vector3Test, MoveTowardsStopsAtTarget) {
    const Vector3 target{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    // One unit remains and the step is 3, so the result is the target and not x = 12.
    EXPECT_EQ(Vector3::MoveTowards({9.0f, 0.0f, 0.0f}, target, 3.0f), target);
}

TEST(Vector3Test, AngleProjectReflectAndClamp) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);

    // The vector projected onto need not be unit length: dot 8 over squared length 4 gives 2, and
    // 2 * (0, 2, 0) is (0, 4, 0). A zero vector there gives zero.
    ExpectNear(Vector3::Project({3.0f, 4.0f, 5.0f}, {0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f});
    EXPECT_EQ(Vector3::Project({3.0f, 4.0f, 5.0f}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({3.0f, 4.0f, 5.0f}, Vector3::up), Vector3(3.0f, 0.0f, 5.0f));
    // The dot product with the normal is -1, so the result gains 2 along y: -1 becomes 1.
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f});
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 1.0f, 0.0f}, 2.0f), Vector3(0.0f, 1.0f, 0.0f));
}

TEST(Vector3Test, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target{10.0f, -5.0f, 2.0f};
    Vector3 position = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    // Fixed at the start. The vector still to travel has a positive dot product with it until the
    // position passes the target, which distance alone could not reveal.
    const Vector3 direction = (target - position).normalized();
    float lastRemaining = Vector3::Distance(position, target);
    for (int frame = 0; frame < 300; ++frame) {
        // velocity is both input and output, so the same variable must be passed on every frame.
        // 300 steps of 0.02 s make 6 s, twenty times the smoothing time of 0.3.
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        const float remaining = Vector3::Distance(position, target);
        ASSERT_LE(remaining, lastRemaining + 1e-5f) << "frame " << frame;
        ASSERT_GE(Vector3::Dot(target - position, direction), -1e-5f) << "overshot at " << frame;
        lastRemaining = remaining;
    }
    ExpectNear(position, target, 1e-3f);
}

TEST(Vector3Test, SmoothDampRespectsMaxSpeed) {
    Vector3 velocity = Vector3::zero;
    Vector3 position = Vector3::zero;
    // The target is far enough away that the 0.1 s smoothing time alone would ask for much more
    // than the permitted speed, so the limit is what governs these steps.
    const Vector3 target{100.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 50; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.1f, 5.0f, 0.02f);
        // maxSpeed 5 over a 0.02 s step allows a tenth of a unit, with a little slack
        // because the spring's own formula carries velocity between steps.
        ASSERT_LE(Vector3::Distance(position, next), 5.0f * 0.02f * 1.05f);
        position = next;
    }
}

// Widening fills the new components with 0, w included. Narrowing drops the trailing components.
TEST(VectorConversionTest, WidenImplicitlyNarrowExplicitly) {
    const Vector2 flat{1.0f, 2.0f};
    const Vector3 widened = flat;
    EXPECT_EQ(widened, Vector3(1.0f, 2.0f, 0.0f));
    const Vector4 homogeneous = widened;
    EXPECT_EQ(homogeneous, Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), flat);
    EXPECT_EQ(static_cast<Vector2>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), flat);
}

TEST(Vector2Test, ComponentWiseOperators) {
    EXPECT_EQ(Vector2(2.0f, 3.0f) * Vector2(4.0f, 5.0f), Vector2(8.0f, 15.0f));
    EXPECT_EQ(Vector2(8.0f, 15.0f) / Vector2(4.0f, 5.0f), Vector2(2.0f, 3.0f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    // Vector2 equality has no tolerance as wide as 1e-7, so computed values may need a near
    // comparison.
    EXPECT_NE(Vector2(0.0f, 0.0f), Vector2(0.0f, 1e-7f));
}

}  // namespace
}  // namespace engine
