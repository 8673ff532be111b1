#pragma once

namespace engine {

class Camera;
class Renderer;
class RenderTexture;

// What a camera sees besides the scene: systems above the renderer (the UI's
// canvases) draw through this. BeginFrame runs once a frame before any camera;
// the overlay is drawn on the screen after every camera.
class CameraContentDrawer {
  public:
    virtual ~CameraContentDrawer() = default;
    virtual void BeginFrame() {}
    virtual void DrawCamera(const Camera& camera, Renderer& renderer) = 0;
    virtual void DrawOverlay(Renderer& renderer) = 0;
};

// A scene component that draws itself for the cameras whose culling mask
// holds its layer (sprites, meshes, lines, particles, skeletons).
class SceneRenderer {
  public:
    virtual ~SceneRenderer() = default;
    virtual int renderLayer() const = 0;
    virtual void Render(const Camera& camera, Renderer& renderer) = 0;
};

// A behaviour on a camera's object that turns the camera's image (source)
// into what comes next (destination: a texture, or null for the screen) after
// the camera rendered. Several are chained in component order.
class CameraImageEffect {
  public:
    virtual ~CameraImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
