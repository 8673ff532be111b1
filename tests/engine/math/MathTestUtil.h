/*
 * Tolerant comparisons for vectors and rotations, shared by the math tests. They return an
 * AssertionResult, so EXPECT_TRUE prints the actual values on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    // The tolerance bounds the straight-line distance, not the separate components. A NaN
    // coordinate makes the comparison false and so fails.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    // Comparing the angle between the rotations, not the four components, is what lets q and -q
    // match.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << actual.x << ", " << actual.y
           << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y
           << ", " << expected.z << ", " << expected.w << ")";
}

}  // namespace engine::testing
