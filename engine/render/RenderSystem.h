#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Player;

// Draws every frame in FramePhase::Render: the screen is cleared to black,
// then each enabled camera in depth order clears as it says and draws the
// scene renderers it sees (those added here, then the enabled renderer
// components in their sorting order) and the canvases it renders (into its
// targetTexture, else the screen), its image effects run, and the overlay
// canvases come last on the screen. Exists only when pixels are wanted.
class RenderSystem {
  public:
    RenderSystem(Player& player, std::unique_ptr<Renderer> renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The live one, or null (no pixels in this run).
    static RenderSystem* Current() { return current_; }

    Renderer& renderer() { return *renderer_; }
    void SetContentDrawer(std::unique_ptr<CameraContentDrawer> drawer) {
        content_ = std::move(drawer);
    }
    CameraContentDrawer* contentDrawer() const { return content_.get(); }
    void AddSceneRenderer(SceneRenderer* r) { sceneRenderers_.push_back(r); }
    void RemoveSceneRenderer(SceneRenderer* r) { std::erase(sceneRenderers_, r); }

    // One whole frame of drawing (what the Render phase runs).
    void DrawFrame();
    // The camera into colour (null: its own target), effects included; with
    // depth, into that render texture's depth and stencil instead of the
    // colour target's own, so cameras can share one depth buffer.
    void RenderCamera(Camera& camera, RenderTexture* color = nullptr,
                      RenderTexture* depth = nullptr);
    // The camera with a replacement shader chosen by tag (Renderer::SetReplacementShader).
    void RenderCameraWithShader(Camera& camera, RenderTexture* color, const std::string& shader,
                                const std::string& tag, RenderTexture* depth = nullptr);
    int framesDrawn() const { return framesDrawn_; }

    // The screen as last drawn, written as a PNG through a temporary name;
    // false with the reason (the old file stays whole).
    bool WriteScreenshot(const std::string& path, std::string& error);

  private:
    void DrawCameraContent(Camera& camera);

    static inline RenderSystem* current_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<CameraContentDrawer> content_;
    std::vector<SceneRenderer*> sceneRenderers_;
    Subscription hook_;
    int framesDrawn_ = 0;
    Ref<RenderTexture> lentDepth_;  // for the RenderCamera call under way
};

}  // namespace engine
