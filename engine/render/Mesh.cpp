/*
 * Holds a mesh's vertex and index lists and raises the version on each accepted change; refused
 * triangles leave it as it was. Triangles are checked against the vertices present at that moment,
 * so the vertices have to be set first.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Console.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    ++version_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color32> colors) {
    colors_ = std::move(colors);
    ++version_;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Console::Error("Mesh " + name() + ": triangle index count is not a multiple of 3");
        return false;
    }
    for (int i : triangles) {
        if (i < 0 || size_t(i) >= vertices_.size()) {
            Console::Error("Mesh " + name() + ": triangle index " + std::to_string(i) +
                           " is outside the vertices");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    ++version_;
}

std::vector<Vector3> Mesh::QuadVertices(float width, float height) {
    const float w = width / 2, h = height / 2;
    // Counter-clockwise from the bottom left as x runs right and y up; QuadUV and QuadTriangles
    // rely on this order.
    return {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
}

std::vector<Vector2> Mesh::QuadUV() {
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

std::vector<int> Mesh::QuadTriangles() {
    // Both triangles share the diagonal from corner 0 to corner 2 and must wind the same way.
    return {0, 2, 1, 0, 3, 2};
}

}  // namespace engine
