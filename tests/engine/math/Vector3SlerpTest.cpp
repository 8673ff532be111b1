/*
 * Checks that Vector3::Slerp turns direction and blends length separately, and that t above 1 acts
 * as 1.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Vector3SlerpTest, TurnsAlongTheArcAndBlendsLengths) {
    Vector3 half = Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.5f, 1e-5f);
    EXPECT_NEAR(half.x, half.z, 1e-5f);  // 45 degrees between the two
    EXPECT_EQ(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f),
              Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 1.0f));
    // Opposite vectors fix no turning plane, so the test asks only for unit length and no x
    // component.
    Vector3 opposite = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(opposite.x, 0.0f, 1e-5f);
    EXPECT_EQ(Vector3::Slerp({0, 0, 0}, {2, 0, 0}, 0.5f), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace engine
