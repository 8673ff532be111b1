#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix stored column by column (element (row, col) at
// col * 4 + row). Transforms act on column vectors: M * v, so A * B applies B
// first.
struct Matrix4x4 {
    std::array<float, 16> m{};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y,
            column1.z, column1.w, column2.x, column2.y, column2.z, column2.w,
            column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    // Column-major index, 0..15.
    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    // The translation part, as set by TRS.
    Vector3 GetPosition() const;
    // Rotation of the basis, assuming no shear and positive scale.
    Quaternion rotation() const;
    // Length of each basis axis; signs of a mirroring scale are lost.
    Vector3 lossyScale() const;
    bool isIdentity() const;

    float determinant() const;
    // Zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    static Matrix4x4 Inverse(const Matrix4x4& matrix) { return matrix.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& matrix) { return matrix.transpose(); }
    static float Determinant(const Matrix4x4& matrix) { return matrix.determinant(); }

    // Full projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform (rotation, scale, translation); ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only; no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Scale first, then rotate, then translate: the local-to-parent matrix.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // Projections use the usual clip-space convention: the eye looks down -z
    // of its own space (so a camera's view matrix flips z), and depth maps
    // from -near..-far to -1..1 after the divide by w.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // Placed at from with +z towards to and +y as close to up as possible:
    // the object-to-world matrix of something looking at to.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& matrix, const Vector4& v);
    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f},
                                               {0.0f, 1.0f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, 1.0f, 0.0f},
                                               {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
