#include "engine/ui/UiCanvasDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// The camera that draws a graphic's canvas; null for the overlay, and
// `none` for a world canvas no camera draws.
const Camera* DrawingCamera(const Graphic& g, bool& none) {
    none = false;
    const Canvas* canvas = g.canvas();
    if (!canvas) {
        none = true;
        return nullptr;
    }
    const Camera* camera = canvas->eventCamera();
    if (!camera && canvas->rootCanvas()->renderMode() == CanvasRenderMode::World) none = true;
    return camera;
}

}  // namespace

UiCanvasDrawer::UiCanvasDrawer() {
    batcher_.SetPieceSource(
        [this](const Graphic& g, std::vector<UiMeshPiece>& out) { return glyphs_.Pieces(g, out); });
}

void UiCanvasDrawer::Draw(const Camera* camera, Renderer& renderer, int width, int height,
                          const Matrix4x4& viewProjection) {
    for (const auto& g : selected_) glyphs_.Prepare(*g);
    glyphs_.Flush();
    batcher_.Build(selected_, camera, width, height);
    batcher_.Submit(renderer, viewProjection);
}

void UiCanvasDrawer::BeginFrame() {
    order_ = GraphicRaycaster::DrawOrder();
}

void UiCanvasDrawer::DrawCamera(const Camera& camera, Renderer& renderer) {
    selected_.clear();
    for (const auto& g : order_) {
        bool none = false;
        if (g && DrawingCamera(*g, none) == &camera && !none &&
            camera.SeesLayer(g->sceneObject()->layer())) {
            selected_.push_back(g);
        }
    }
    if (selected_.empty()) return;
    const RenderTexture* target = renderer.activeTarget();
    const int w = target ? target->width() : renderer.screenWidth();
    const int h = target ? target->height() : renderer.screenHeight();
    Draw(&camera, renderer, w, h, camera.projectionMatrix() * camera.worldToCameraMatrix());
}

void UiCanvasDrawer::DrawOverlay(Renderer& renderer) {
    selected_.clear();
    for (const auto& g : order_) {
        bool none = false;
        if (g && !DrawingCamera(*g, none) && !none) selected_.push_back(g);
    }
    if (selected_.empty()) return;
    const float w = float(renderer.screenWidth());
    const float h = float(renderer.screenHeight());
    // Screen pixels with the origin at the centre, seen straight down +z.
    Draw(
        nullptr, renderer, renderer.screenWidth(), renderer.screenHeight(),
        Matrix4x4::Ortho(-w / 2, w / 2, -h / 2, h / 2, -1e5f, 1e5f) * Matrix4x4::Scale({1, 1, -1}));
}

}  // namespace engine
