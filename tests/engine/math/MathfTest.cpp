/*
 * Checks the scalar helpers in Mathf: tolerant equality, damped motion, wrapping, angles,
 * interpolation and rounding. Most checks are input and result pairs picked at the edges where a
 * simpler formula would differ. The damping tests also follow the velocity, which SmoothDamp reads
 * and writes through its argument, so it has to be carried from one call to the next.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The cases bracket the tolerance from both sides. At 1 a gap of 5e-7 passes and 2e-6 fails; at a
// million 0.5 passes and 2 fails. Near zero the limit lies between 7 and 9 times the smallest
// subnormal float.
TEST(MathfTest, Approximately) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.0f + 2e-6f, false},
        {1e6f, 1e6f + 0.5f, true},  // relative: a million tolerates half a unit
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        {0.0f, FLT_TRUE_MIN * 7.0f, true},  // below the absolute floor
        {0.0f, FLT_TRUE_MIN * 9.0f, false},
        {0.0f, 1e-7f, false},  // no loose absolute tolerance near zero
        {-2.0f, 2.0f, false},
        {Mathf::Infinity, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetry";
    }
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start;
        float target;
        float initialVelocity;
    };
    const Case cases[] = {{0.0f, 10.0f, 0.0f}, {10.0f, -3.0f, 0.0f}, {0.0f, 1.0f, 40.0f}};
    for (const Case& c : cases) {
        float position = c.start;
        float velocity = c.initialVelocity;
        // The sign lets one check serve both directions: falling from 10 to -3, a position of -2
        // gives (-2 + 3) * -1 = -1, which is not past the target.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        // At 60 steps a second, 200 frames last about 3.3 seconds, over 13 smoothing times, which
        // is enough to settle.
        for (int frame = 0; frame < 200; ++frame) {
            position = Mathf::SmoothDamp(position, c.target, velocity, 0.25f, Mathf::Infinity,
                                         1.0f / 60.0f);
            ASSERT_LE((position - c.target) * direction, 0.0f)
                << "overshot from " << c.start << " at frame " << frame;
        }
        EXPECT_NEAR(position, c.target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampMatchesTheSpringFormulaAndClampsSpeed) {
    float velocity = 0.0f;
    // omega = 2 / 0.5 = 4, x = 0.4, decay = 1 / (1 + 0.4 + 0.0768 + 0.01504).
    const float decay = 1.0f / 1.49184f;
    // The formula is (v - omega * temp) * decay with temp = (v + omega * change) * dt. Here change
    // is -10 and temp is -4, so the velocity is 16 / 1.49184, about 10.72, and the position 10 -
    // 14 / 1.49184, about 0.62.
    const float expectedVelocity = (0.0f - 4.0f * (4.0f * -10.0f * 0.1f)) * decay;
    const float first = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(first, 10.0f + (-10.0f + -4.0f) * decay, 1e-4f);
    EXPECT_NEAR(velocity, expectedVelocity, 1e-4f);

    // maxSpeed 2 with smoothTime 0.5 treats the target as at most 1 away.
    velocity = 0.0f;
    // With the distance cut to 1, temp is 4 * -1 * 0.1 = -0.4, so the result is about 0.06. The
    // velocity has to be reset first because the previous call changed it.
    const float limited = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.5f, 2.0f, 0.1f);
    EXPECT_NEAR(limited, 1.0f + (-1.0f - 0.4f) * decay, 1e-4f);
}

// A step of zero seconds must leave position and velocity exactly as they were, where dividing by
// the step would give NaN or infinity.
TEST(MathfTest, SmoothDampWithZeroStepStaysPut) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The cycle is twice the length: 4 has turned back at 3 and reads 2, while 7 is 1 into the
    // second cycle.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);

    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // A half turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    // The result is 350 plus half of the 20 degree difference and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the remaining 20 degrees lands on the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, InterpolationAndRounding) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -5.0f, 2.0f), -2.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // Halves round to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

}  // namespace
}  // namespace engine
