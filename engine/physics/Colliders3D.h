#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A box in the node's space: centre and size in local units (negative sizes
// count by their magnitude). Exact under any rotation and scale.
class BoxCollider : public Collider {
  public:
    std::string_view TypeName() const override { return "BoxCollider"; }
    ShapeKind shape() const override { return ShapeKind::Box; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& centre, float radius) const override;

    Vector3 half() const {
        return {std::abs(size_.x) / 2, std::abs(size_.y) / 2, std::abs(size_.z) / 2};
    }
    const Matrix4x4& localToWorld() const { return world_; }
    const Matrix4x4& worldToLocal() const { return inverse_; }
    const std::array<Vector3, 8>& worldCorners() const { return corners_; }

  protected:
    bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) override;

  private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
    Matrix4x4 world_ = Matrix4x4::identity;
    Matrix4x4 inverse_ = Matrix4x4::identity;
    std::array<Vector3, 8> corners_{};
};

// A sphere whose radius scales by the largest of the node's scales.
class SphereCollider : public Collider {
  public:
    std::string_view TypeName() const override { return "SphereCollider"; }
    ShapeKind shape() const override { return ShapeKind::Sphere; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& centre, float radius) const override;
    const Vector3& worldCentre() const { return worldCentre_; }
    float worldRadius() const { return worldRadius_; }

  protected:
    bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) override;

  private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    Vector3 worldCentre_;
    float worldRadius_ = 0;
};

// The triangles of a mesh under the node's transform, hit from either side.
// Degenerate triangles are skipped; hits carry the texture coordinate
// interpolated from the triangle's UVs and the triangle's index.
class MeshCollider : public Collider {
  public:
    std::string_view TypeName() const override { return "MeshCollider"; }
    ShapeKind shape() const override { return ShapeKind::Mesh; }

    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh);

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;
    bool OverlapsSphere(const Vector3& centre, float radius) const override;

    struct WorldTriangle {
        std::array<Vector3, 3> p;
        int index = 0;  // triangle number in the mesh
    };
    const std::vector<WorldTriangle>& worldTriangles() const { return triangles_; }
    // The mesh changed since the last refresh.
    bool stale() const;

  protected:
    bool RefreshShape(const Matrix4x4& localToWorld, Aabb& bounds) override;

  private:
    Ref<Mesh> mesh_;
    std::uint64_t meshVersion_ = 0;
    std::vector<WorldTriangle> triangles_;
};

}  // namespace engine
