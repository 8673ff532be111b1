/*
 * Evaluates small curves at chosen times, for straight segments, bent ones and the empty curve.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, UnsetSlopesJoinKeysWithStraightLines) {
    const AnimationCurve curve(
        {{.time = 0, .value = 2}, {.time = 1, .value = 4}, {.time = 3, .value = 0}});
    // Times before the first key or after the last give that key's value; between keys, 2.5 lies
    // three quarters along the fall from 4 to 0, giving 1.
    const std::pair<float, float> cases[] = {{-1, 2}, {0, 2},    {0.25f, 2.5f}, {0.5f, 3}, {1, 4},
                                             {2, 2},  {2.5f, 1}, {3, 0},        {10, 0}};
    for (auto [t, want] : cases) EXPECT_NEAR(curve.Evaluate(t), want, 1e-5) << "t=" << t;
}

TEST(AnimationCurveTest, SetSlopesBendTheSegment) {
    // Flat ends: a smooth step from 0 to 1.
    const AnimationCurve curve(
        {{.time = 0, .value = 0, .outTangent = 0}, {.time = 1, .value = 1, .inTangent = 0}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6);
    // Smooth step is 3t^2 - 2t^3, here 0.1875 - 0.03125.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_LT(curve.Evaluate(0.1f), 0.1f);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace
}  // namespace engine
