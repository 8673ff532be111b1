#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  public:
    std::string_view TypeName() const override { return "MeshFilter"; }
    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

  private:
    Ref<Mesh> mesh_;
};

// Draws its object's MeshFilter mesh under the node's transform with the
// mesh's colours (white where it has none) and first texture coordinates.
class MeshRenderer : public RendererComponent {
  public:
    MeshRenderer() { SkipFrameCalls(); }
    std::string_view TypeName() const override { return "MeshRenderer"; }
    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  protected:
    virtual const Mesh* meshToDraw() const;
};

// A skinned mesh drawn as it rests: a mesh renderer over its own mesh.
class SkinnedMeshRenderer : public MeshRenderer {
  public:
    std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
    Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

  protected:
    const Mesh* meshToDraw() const override { return mesh_.get(); }

  private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
