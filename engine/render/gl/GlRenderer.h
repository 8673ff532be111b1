/*
 * Declares the GL renderer along with the state that has to survive between calls. Public calls
 * change the active target or submit work to it, and the private helpers turn that state into GL
 * bindings and log entries. Textures and programs are looked up through two helper objects, which
 * need the owned context for as long as they live.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlPrograms.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {

// The renderer over OpenGL ES 3.0 on a context (headless or a window).
class GlRenderer final : public Renderer {
  public:
    explicit GlRenderer(std::unique_ptr<GlContext> context);
    ~GlRenderer() override;

    int screenWidth() const override { return context_->width(); }
    int screenHeight() const override { return context_->height(); }
    void ResizeScreen(int width, int height) override;
    int maxTextureSize() const override { return maxTextureSize_; }

    using Renderer::SetTarget;
    void SetTarget(RenderTexture* color, RenderTexture* depth) override;
    // Null means the screen.
    RenderTexture* activeTarget() const override { return target_.get(); }
    void SetViewport(const PixelRect& viewport) override;
    void Clear(bool color, bool depth, const Color& background) override;
    void Draw(const DrawRequest& request) override;
    void Blit(const Texture* source, RenderTexture* destination, const Material* material,
              int pass) override;
    void DrawFullScreenQuad(const Material& material, int pass) override;
    bool ReadPixels(int x, int y, Texture2D& destination) override;
    // Checked by Draw on each request, so it holds until set again; an empty shader name ends the
    // replacement.
    void SetReplacementShader(std::string shader, std::string tag) override {
        replacementShader_ = std::move(shader);
        replacementTag_ = std::move(tag);
    }
    void EndFrame() override;

    GlContext& context() { return *context_; }

  private:
    void BindTarget();
    RenderCommand Describe(RenderCommandKind kind) const;
    void BindUniforms(const GlPrograms::Program& program, const DrawRequest& request);
    void Submit(const DrawRequest& request, const GlPrograms::Program& program);
    // The shader a draw of that material's shader uses; empty: skip the draw.
    std::string ShaderFor(const std::string& materialShader);
    void QuadOverViewport(const Texture* source, const Material* material, int pass);
    // glBlitFramebuffer for a same-size, same-format copy; false when it does not apply.
    bool CopyFramebuffer(const Texture* source, RenderTexture* destination);

    // Declared before the objects that hold GL names, so it is destroyed after them.
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<GlPrograms> programs_;
    Ref<RenderTexture> target_;
    // A target whose depth and stencil are borrowed; null when target_ uses its own.
    Ref<RenderTexture> depth_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int maxTextureSize_ = 0;
    // The vertexStream whose data the two buffers hold now, or 0 when they hold an unstreamed
    // draw.
    std::uint64_t uploadedStream_ = 0;
    std::string replacementShader_;
    std::string replacementTag_;
    // "shader\nname" of parameters already reported as not reaching their uniform.
    std::set<std::string> unreachableWarned_;
};

}  // namespace engine
