#pragma once

#include "engine/assets/Texture.h"

namespace engine {

// A texture a camera renders into. Headless: only its description exists.
class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits = 0, std::string name = "RenderTexture")
        : Texture(std::move(name), width, height), depthBits_(depthBits) {}
    std::string_view TypeName() const override { return "RenderTexture"; }

    int depthBits() const { return depthBits_; }

  private:
    int depthBits_;
};

}  // namespace engine
