#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = int(vertices_.size());
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    AddTriangle(start, start + 1, start + 2);
    // Both triangles share the diagonal between corners 0 and 2 and keep the same winding.
    AddTriangle(start + 2, start + 3, start);
}

std::vector<UIVertex> VertexHelper::GetUIVertexStream() const {
    std::vector<UIVertex> stream;
    stream.reserve(indices_.size());
    for (int i : indices_) stream.push_back(vertices_[size_t(i)]);
    return stream;
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = int(vertices_.size());
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    indices_.reserve(indices_.size() + stream.size());
    for (int i = 0; i + 2 < int(stream.size()); i += 3) {
        AddTriangle(start + i, start + i + 1, start + i + 2);
    }
}

}  // namespace engine
