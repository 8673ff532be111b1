#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// The mesh a graphic fills and its effects rewrite: vertices plus a triangle
// index list. Quads go in as top-left, top-right, bottom-right, bottom-left
// with triangles 0-1-2 and 2-3-0; effects that work per triangle corner take
// the expanded stream (six vertices per quad) and put it back.
class VertexHelper {
  public:
    void Clear();
    size_t currentVertCount() const { return vertices_.size(); }
    size_t currentIndexCount() const { return indices_.size(); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    UIVertex GetVertex(size_t index) const { return vertices_[index]; }
    void SetVertex(size_t index, const UIVertex& v) { vertices_[index] = v; }

    // One vertex per triangle corner, in index order.
    std::vector<UIVertex> GetUIVertexStream() const;
    // Appends a triangle-corner stream (Clear first to replace the mesh).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
