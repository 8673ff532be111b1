#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangles in the space of the object that draws or collides with them:
// vertices with their first texture coordinates and colours (both optional,
// by vertex index), three indices a triangle. A quad is a mesh of two.
class Mesh : public Object {
  public:
    explicit Mesh(std::string name = "Mesh") { SetName(std::move(name)); }
    std::string_view TypeName() const override { return "Mesh"; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Color32>& colors() const { return colors_; }
    void SetColors(std::vector<Color32> colors);
    const std::vector<int>& triangles() const { return triangles_; }
    // Indices outside the vertices, and a count not a multiple of 3, are
    // refused with a log line; the old triangles stay.
    bool SetTriangles(std::vector<int> triangles);
    void Clear();

    size_t triangleCount() const { return triangles_.size() / 3; }
    // Bumped by every change, so users that cache derived data know.
    std::uint64_t version() const { return version_; }

    // A unit quad in the xy plane centred on the origin, facing -z; its
    // texture coordinates run 0..1 from the bottom left.
    static std::vector<Vector3> QuadVertices(float width, float height);
    static std::vector<Vector2> QuadUV();
    static std::vector<int> QuadTriangles();

  private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<int> triangles_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
