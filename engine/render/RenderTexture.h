#pragma once

#include "engine/assets/Texture.h"

namespace engine {

enum class RenderTextureFormat { RGBA8, RGB565, RGBAHalf };

// A texture a camera or a blit renders into. Its storage lives with the
// renderer, made on first use in its format with a stencil (and depth when
// depthBits > 0); a resize or a change of format makes it again.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits = 0, std::string name = "RenderTexture",
                  RenderTextureFormat format = RenderTextureFormat::RGBA8)
        : Texture(std::move(name), width, height), depthBits_(depthBits), format_(format) {}
    std::string_view TypeName() const override { return "RenderTexture"; }

    int depthBits() const { return depthBits_; }
    RenderTextureFormat format() const { return format_; }

    void Resize(int width, int height) {
        if (width == this->width() && height == this->height()) return;
        Texture::Resize(width, height);
    }
    void SetFormat(RenderTextureFormat format) {
        if (format == format_) return;
        format_ = format;
        Texture::Resize(width(), height());
    }
    // The contents are undefined from now on; the next draw need not keep them.
    void DiscardContents() { ++discards_; }
    int discardCount() const { return discards_; }

  private:
    int depthBits_;
    RenderTextureFormat format_;
    int discards_ = 0;
};

const char* RenderTextureFormatName(RenderTextureFormat format);

}  // namespace engine
