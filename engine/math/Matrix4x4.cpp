/*
 * Builds, combines, inverts and takes apart 4x4 transforms. Builders such as TRS, Perspective and
 * Ortho fill matrices that operator* chains, and the Multiply functions apply the result to points
 * or directions. Most code goes through (row, column), so the storage layout matters mainly where
 * m is indexed directly or a matrix is listed as four vectors. The determinant and the inverse
 * share one set of minors. Reading rotation and scale back relies on the basis columns that TRS
 * writes.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Vector4 Matrix4x4::GetColumn(int index) const {
    const int base = index * 4;
    return {m[base], m[base + 1], m[base + 2], m[base + 3]};
}

// Elements of a row lie four apart in m, while those of a column are adjacent.
Vector4 Matrix4x4::GetRow(int index) const {
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Vector3 Matrix4x4::GetPosition() const {
    return {m[12], m[13], m[14]};
}

// LookRotation normalises its inputs, which removes the scale. It rebuilds the x axis from a cross
// product, so column 0 is not read and a mirrored x axis does not show in the result.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)),
                                    static_cast<Vector3>(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
    return {static_cast<Vector3>(GetColumn(0)).magnitude(),
            static_cast<Vector3>(GetColumn(1)).magnitude(),
            static_cast<Vector3>(GetColumn(2)).magnitude()};
}

// The comparison is exact, so a matrix that is off by rounding, such as a product with its own
// inverse, can return false.
bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

namespace {

// 2x2 minors of the top two and bottom two rows, shared by the determinant
// and the adjugate. Double precision keeps near-singular inverses usable.
struct Minors {
    double a[4][4];
    double s[6];
    double c[6];

    explicit Minors(const Matrix4x4& matrix) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) a[row][column] = matrix(row, column);
        }
        // Both arrays list column pairs in the same order: 01, 02, 03, 12, 13, 23. The determinant
        // and the adjugate depend on this order.
        s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }

    double determinant() const {
        // Laplace expansion along the top two rows: each s is paired with the c of the two other
        // columns, such as s[0] from columns 0 and 1 with c[5] from columns 2 and 3.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(Minors(*this).determinant());
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n(*this);
    const double det = n.determinant();
    // Only an exact zero or a non-finite determinant is rejected; a tiny one still goes through
    // and gives very large elements.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const auto& a = n.a;
    const auto& s = n.s;
    const auto& c = n.c;
    // These are the cofactors already transposed, so they are copied below without swapping
    // indices. For Scale(2, 2, 2), element [0][0] is 2 * c[5] = 4 and det is 8, which gives 0.5.
    const double adjugate[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3],
         -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3],
         -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1],
         a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1],
         a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0],
         -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0],
         -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0],
         a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0],
         a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(adjugate[row][column] / det);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 h = *this * Vector4(point.x, point.y, point.z, 1.0f);
    // Needs a nonzero w. An affine matrix leaves w at 1, while Perspective makes it -z, which is
    // zero for points in the eye's own plane.
    const float inverseW = 1.0f / h.w;
    return {h.x * inverseW, h.y * inverseW, h.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 result = identity;
    result.SetColumn(3, {offset.x, offset.y, offset.z, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formula below holds only for unit quaternions; other lengths would add scale or shear.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each brace is a column, the image of one axis. For 90 degrees about y, yy and wy are 0.5, so
    // the first column is (0, 0, -1) and the third is (1, 0, 0): +z turns to +x.
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 result = identity;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    Matrix4x4 result = Rotate(rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // Scaling whole columns equals multiplying by Scale on the right, so this gives Translate
        // * Rotate * Scale without two full products. Scaling rows would apply the scale after the
        // rotation.
        for (int row = 0; row < 3; ++row) result(row, axis) *= scale[axis];
    }
    result.SetColumn(3, {position.x, position.y, position.z, 1.0f});
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The field of view is vertical: focal scales y directly, and aspect (width over height) only
    // narrows x.
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // With near 1 and far 3 these two terms are -2 and -3. At z = -1 the depth is (2 - 3) / 1 =
    // -1, and at z = -3 it is (6 - 3) / 3 = 1. The two planes must differ.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = 2.0f * zFar * zNear / depth;
    // Copies -z into w, so the later divide shrinks distant points. The last diagonal element must
    // stay 0 for this.
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 result = identity;
    // Each pair of bounds must differ. With left 0 and right 800, x is scaled by 2 / 800 and
    // shifted by -1, so 0 maps to -1 and 800 to 1.
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // If from equals to, the direction is zero and LookRotation returns identity, which leaves a
    // plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b. The sums go into a separate result because a and b are
            // references and must keep their values until the last element is done.
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& matrix, const Vector4& v) {
    Vector4 result;
    for (int row = 0; row < 4; ++row) {
        result[row] = matrix(row, 0) * v.x + matrix(row, 1) * v.y + matrix(row, 2) * v.z +
                      matrix(row, 3) * v.w;
    }
    return result;
}

}  // namespace engine
