/*
 * Fixes the conventions of Matrix4x4: storage order, the order in which transforms combine, and
 * the clip space of the projections. Most tests push known points through a matrix and compare the
 * result with values worked out by hand. The comparisons are tolerant because rotations and
 * inverses pick up rounding errors, while stored elements and exact zeros are compared directly.
 * Views look down negative z, but LookAt turns an object's positive z towards its target.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                      float tolerance = 1e-4f) {
    // The flat index runs down the columns, so i % 4 is the row and i / 4 the column; 12 is
    // reported as (0, 3).
    for (int i = 0; i < 16; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element (" << i % 4 << ", " << i / 4 << ") is "
                                                 << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A translation occupies the last column, at flat indices 12 to 14, while operator() takes the row
// first. Transposing moves it to the last row.
TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.GetRow(2), Vector4(0.0f, 0.0f, 1.0f, 3.0f));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({10.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f),
                                       {2.0f, 3.0f, 4.0f});
    // (0, 0, 1) scales to (0, 0, 4), yaws to (4, 0, 0), moves to (14, 0, 0).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), {14.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::up), {10.0f, 3.0f, 0.0f}));
    // Directions ignore the translation: (1, 0, 0) scales to (2, 0, 0) and yaws to (0, 0, -2)
    // without the 10 being added.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::right), {0.0f, 0.0f, -2.0f}));
    EXPECT_TRUE(Near(m.GetPosition(), {10.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(m.lossyScale(), {2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(SameRotation(m.rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    // The rightmost factor acts first, so the scale stands last in the product.
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate({10.0f, 0.0f, 0.0f}) *
                                  Matrix4x4::Rotate(Quaternion::Euler(0.0f, 90.0f, 0.0f)) *
                                  Matrix4x4::Scale({2.0f, 3.0f, 4.0f})));
}

// The set mixes a plain transform, both projections and a matrix without special structure, so a
// shortcut valid for affine matrices alone would fail. The inverse is multiplied on both sides,
// through the member and the static function in turn.
TEST(Matrix4x4Test, InverseUndoesTransforms) {
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1.0f, -2.0f, 3.0f}, Quaternion::Euler(20.0f, 30.0f, 40.0f),
                       {0.5f, 2.0f, 1.5f}),
        Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f),
        Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.1f, 50.0f),
        // General: no structure at all.
        Matrix4x4({2.0f, 1.0f, 0.0f, 3.0f}, {-1.0f, 4.0f, 2.0f, 0.0f}, {0.0f, 5.0f, 1.0f, -2.0f},
                  {1.0f, 0.0f, 3.0f, 1.0f}),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity));
        EXPECT_TRUE(NearMatrix(Matrix4x4::Inverse(m) * m, Matrix4x4::identity));
    }
}

TEST(Matrix4x4Test, DeterminantAndSingularInverse) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10.0f, 20.0f, 30.0f)).determinant(), 1.0f,
                1e-5f);
    const Matrix4x4 general({2.0f, 1.0f, 0.0f, 3.0f}, {-1.0f, 4.0f, 2.0f, 0.0f},
                            {0.0f, 5.0f, 1.0f, -2.0f}, {1.0f, 0.0f, 3.0f, 1.0f});
    EXPECT_FLOAT_EQ(general.determinant(), 110.0f);  // by cofactor expansion
    // Zero scale on y flattens space and cannot be undone. The inverse is then defined as the zero
    // matrix, not a result full of infinities.
    const Matrix4x4 flat = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
}

// Near maps to -1 and far to 1. The point (2, 1, -1) is a corner of the near plane, and at depth
// 100 the frustum spans 200 by 100 either side, so (-200, 50) becomes (-1, 0.5). Depth d maps to
// 101/99 - 200/(99d), which at 50.5 gives 99/101.
TEST(Matrix4x4Test, PerspectiveMapsFrustumToClipCube) {
    // 90 degrees and aspect 2: at depth d the frustum spans +-2d by +-d.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}},
        {{2.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},
        {{-200.0f, 50.0f, -100.0f}, {-1.0f, 0.5f, 1.0f}},
        // Depth is non-linear: half way in z is far past half way in depth.
        {{0.0f, 0.0f, -50.5f}, {0.0f, 0.0f, 99.0f / 101.0f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f));
    // The w component receives the distance in front of the camera, and MultiplyPoint divides by
    // it.
    EXPECT_EQ((p * Vector4(0.0f, 0.0f, -7.0f, 1.0f)).w, 7.0f);
}

TEST(Matrix4x4Test, OrthoMapsBoxToClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.1f, 50.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4.0f, -3.0f, -0.1f}), {-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4.0f, 3.0f, -50.0f}), {1.0f, 1.0f, 1.0f}));
    // Depth is linear here, unlike in the perspective case: 25.05 is midway between 0.1 and 50 and
    // maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({2.0f, 0.0f, -25.05f}), {0.5f, 0.0f, 0.0f}));
    const Matrix4x4 offCentre = Matrix4x4::Ortho(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
    // With bounds that are not symmetric, the middle of 0 to 800 maps to 0, and 150 out of 600
    // maps to 150 / 300 - 1 = -0.5.
    EXPECT_TRUE(Near(offCentre.MultiplyPoint({400.0f, 150.0f, 0.0f}), {0.0f, -0.5f, 0.0f}));
}

// The matrix places an object: it maps the local origin to from and local forward to the direction
// of the target. The right axis stays put because the target differs from the start in y and z but
// not in x.
TEST(Matrix4x4Test, LookAtFacesTheTarget) {
    const Vector3 from{0.0f, 5.0f, -10.0f};
    const Vector3 to{0.0f, 0.0f, 0.0f};
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::zero), from));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), (to - from).normalized()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::right), Vector3::right));
    // The target lies straight ahead in the looking object's own space.
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint(to), {0.0f, 0.0f, (to - from).magnitude()}));
}

}  // namespace
}  // namespace engine
