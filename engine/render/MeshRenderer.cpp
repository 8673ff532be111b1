/*
 * Draws a mesh by moving its vertices to world space on the CPU and submitting them with their
 * colours, texture coordinates and indices. Drawing and bounds both ask the virtual meshToDraw, so
 * a subclass with its own mesh overrides only that.
 */
#include "engine/render/MeshRenderer.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"

namespace engine {

const Mesh* MeshRenderer::meshToDraw() const {
    const auto* filter = sceneObject() ? sceneObject()->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh() : nullptr;
}

Aabb MeshRenderer::bounds() const {
    Aabb box;
    const Mesh* mesh = meshToDraw();
    if (!mesh || !node()) return box;
    const Matrix4x4 m = node()->localToWorldMatrix();
    // Transforming each vertex, not the corners of a local box, keeps the box tight under
    // rotation.
    for (const Vector3& v : mesh->vertices()) box.Add(m.MultiplyPoint3x4(v));
    return box;
}

void MeshRenderer::Render(const Camera& camera, Renderer& renderer) {
    const Mesh* mesh = meshToDraw();
    if (!mesh || mesh->triangles().empty()) return;
    const Matrix4x4 m = node()->localToWorldMatrix();
    const auto& uv = mesh->uv();
    const auto& colours = mesh->colors();
    std::vector<RenderVertex> vertices;
    vertices.reserve(mesh->vertices().size());
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vector3 p = m.MultiplyPoint3x4(mesh->vertices()[i]);
        RenderVertex v{p.x, p.y, p.z};
        // Colours and coordinates may be shorter than the vertices; a vertex past their end keeps
        // the RenderVertex defaults.
        if (i < colours.size()) v.color = colours[i];
        if (i < uv.size()) {
            v.u = uv[i].x;
            v.v = uv[i].y;
        }
        vertices.push_back(v);
    }
    // The conversion to unsigned loses nothing, as Mesh::SetTriangles refuses negative indices.
    const std::vector<std::uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
    Submit(camera, renderer, vertices, indices);
}

}  // namespace engine
