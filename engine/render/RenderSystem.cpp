/*
 * Drives a frame from the player's Render phase: DrawFrame prepares the screen, sends each active
 * camera through RenderCamera, then draws the overlay and ends the frame for the renderer and its
 * pool. RenderCamera settles which colour and depth buffers to use by calling itself with them
 * lent, then draws the content directly or through a chain of image effects. The lent depth, the
 * camera's target and the replacement shader are state changed for the length of a call and put
 * back afterwards.
 */
#include "engine/render/RenderSystem.h"

#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RendererComponent.h"

namespace engine {

namespace {

// Keeps the order GetComponents gives. An effect that isn't also a Behaviour has no enabled state
// to ask for and is left out.
std::vector<CameraImageEffect*> ImageEffectsOf(const Camera& camera) {
    std::vector<CameraImageEffect*> out;
    for (CameraImageEffect* e : camera.sceneObject()->GetComponents<CameraImageEffect>()) {
        const auto* b = dynamic_cast<const Behaviour*>(e);
        if (b && b->isActiveAndEnabled()) out.push_back(e);
    }
    return out;
}

// Rounds the edges, not the size, so rectangles that share an edge leave no gap or overlap. With x
// = 0.4 and width = 10.2 the right edge 10.6 becomes 11, giving width 11, and a neighbour starting
// at 10.6 also starts at 11.
PixelRect ToPixels(const Rect& r) {
    const int x0 = int(std::lround(r.x));
    const int y0 = int(std::lround(r.y));
    return {x0, y0, int(std::lround(r.x + r.width)) - x0, int(std::lround(r.y + r.height)) - y0};
}

}  // namespace

RenderSystem::RenderSystem(Player& player, std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)) {
    current_ = this;
    hook_ = player.AddHook(FramePhase::Render, [this] { DrawFrame(); });
}

RenderSystem::~RenderSystem() {
    // A system constructed later may have taken over current_, and must not be cleared by this
    // one's end.
    if (current_ == this) current_ = nullptr;
}

void RenderSystem::DrawFrame() {
    Renderer& r = *renderer_;
    if (r.screenWidth() != Screen::width() || r.screenHeight() != Screen::height()) {
        r.ResizeScreen(Screen::width(), Screen::height());
    }
    if (content_) content_->BeginFrame();
    r.SetTarget(nullptr);
    r.Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* camera : Camera::allCameras()) {
        if (camera->isActiveAndEnabled()) RenderCamera(*camera);
    }
    // The last camera may have left a texture or a smaller viewport active; this goes back to the
    // whole screen.
    r.SetTarget(nullptr);
    // Overlay canvases have a stencil of their own.
    r.Clear(false, true, Color());
    if (content_) content_->DrawOverlay(r);
    r.EndFrame();
    // Comes after all drawing, as it ages the temporaries and may destroy those that are free.
    r.pool().EndFrame();
    ++framesDrawn_;
}

void RenderSystem::DrawCameraContent(Camera& camera) {
    Renderer& r = *renderer_;
    switch (camera.clearFlags()) {
        case CameraClearFlags::SolidColor:
            r.Clear(true, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Depth:
            r.Clear(false, true, Color());
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    for (SceneRenderer* s : sceneRenderers_) {
        if (camera.SeesLayer(s->renderLayer())) s->Render(camera, r);
    }
    for (RendererComponent* s : RendererComponent::DrawOrder()) {
        if (camera.SeesLayer(s->renderLayer())) s->Render(camera, r);
    }
    if (content_) content_->DrawCamera(camera, r);
}

void RenderSystem::RenderCamera(Camera& camera, RenderTexture* color, RenderTexture* depth) {
    // The depth is held in lentDepth_ while the inner call runs with a null depth, so this branch
    // is taken once. The earlier value is put back so that a nested call doesn't lose the outer
    // one's depth.
    if (depth) {
        const Ref<RenderTexture> before = lentDepth_;
        lentDepth_ = depth;
        RenderCamera(camera, color, nullptr);
        lentDepth_ = before;
        return;
    }
    // A given buffer is lent to the camera for the call, so its viewport,
    // projection and the UI's scissors all follow that buffer's size.
    if (color && color != camera.targetTexture()) {
        RenderTexture* own = camera.targetTexture();
        camera.SetTargetTexture(color);
        // The camera's target is now the lent buffer, so a null colour draws into it and the
        // branch isn't entered again.
        RenderCamera(camera, nullptr);
        camera.SetTargetTexture(own);
        return;
    }
    Renderer& r = *renderer_;
    RenderTexture* target = camera.targetTexture();
    const auto effects = ImageEffectsOf(camera);
    if (effects.empty()) {
        r.SetTarget(target, lentDepth_.get());
        r.SetViewport(ToPixels(camera.pixelRect()));
        DrawCameraContent(camera);
        return;
    }
    // With effects the camera draws into a temporary the size of its target,
    // and each effect hands its result to the next.
    const int w = target ? target->width() : r.screenWidth();
    const int h = target ? target->height() : r.screenHeight();
    const RenderTextureDescription description{w, h, 24, RenderTextureFormat::RGBA8};
    RenderTexture* source = r.pool().Get(description);
    // The pool refuses sizes above the device's limit; the camera then draws nothing.
    if (!source) return;
    r.SetTarget(source, lentDepth_.get());
    r.SetViewport(ToPixels(camera.pixelRect()));
    DrawCameraContent(camera);
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // The destination is taken before the source is released, so the two are never the same
        // temporary. With two effects, the first goes from temporary A to B and A is released,
        // then the second goes from B to the target and B is released. The target itself never
        // goes back to the pool.
        RenderTexture* destination = last ? target : r.pool().Get(description);
        effects[i]->OnRenderImage(source, destination);
        r.pool().Release(source);
        source = destination;
    }
}

void RenderSystem::RenderCameraWithShader(Camera& camera, RenderTexture* color,
                                          const std::string& shader, const std::string& tag,
                                          RenderTexture* depth) {
    // This can be called outside DrawFrame, so the content drawer is prepared here too.
    if (content_) content_->BeginFrame();  // the drawing order as it is now
    renderer_->SetReplacementShader(shader, tag);
    RenderCamera(camera, color, depth);
    renderer_->SetReplacementShader({}, {});
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) {
    Renderer& r = *renderer_;
    RenderTexture* active = r.activeTarget();
    r.SetTarget(nullptr);
    Texture2D image("Screenshot", r.screenWidth(), r.screenHeight());
    const bool read = r.ReadPixels(0, 0, image);
    // Runs before the result is checked, so the earlier target is active again even when reading
    // fails.
    r.SetTarget(active);
    if (!read) {
        error = "the screen could not be read";
        return false;
    }
    return PngWriter::Write(image, path, true, error);
}

}  // namespace engine
