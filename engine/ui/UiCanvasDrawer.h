#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/TextGlyphs.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

class Graphic;

// Draws canvases for the render system: each camera gets the graphics of the
// canvases it renders (a screen canvas with that worldCamera, a world canvas
// with it or, without one, the main camera) that its culling mask sees; the
// overlay is the screen canvases without a camera. Both keep the order of
// GraphicRaycaster::DrawOrder().
class UiCanvasDrawer : public CameraContentDrawer {
  public:
    UiCanvasDrawer();
    void BeginFrame() override;
    void DrawCamera(const Camera& camera, Renderer& renderer) override;
    void DrawOverlay(Renderer& renderer) override;

    UiBatcher& batcher() { return batcher_; }
    const GlyphAtlas& glyphAtlas() const { return glyphs_.atlas(); }

  private:
    void Draw(const Camera* camera, Renderer& renderer, int width, int height,
              const Matrix4x4& viewProjection);

    std::vector<Ref<Graphic>> order_;
    std::vector<Ref<Graphic>> selected_;
    UiBatcher batcher_;
    TextGlyphs glyphs_;
};

}  // namespace engine
