#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Material;

enum class RenderCommandKind { SetTarget, Clear, Draw, Blit };

const char* RenderCommandKindName(RenderCommandKind kind);

// A material's parameters as they were when a command used them.
struct RenderParameters {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::string> textures;  // property -> texture name

    static RenderParameters Of(const Material* material);
};

// One command the renderer carried out. The target is the screen when
// targetName is empty.
struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::Draw;
    std::string source;      // blit: the source texture; draw: the main texture
    std::string targetName;  // empty: the screen
    int targetWidth = 0;
    int targetHeight = 0;
    RenderTextureFormat targetFormat = RenderTextureFormat::RGBA8;
    std::string shader;
    int pass = 0;
    int vertexCount = 0;   // draw
    int graphicCount = 0;  // draw: graphics merged into this batch
    RenderParameters parameters;
};

// What the renderer did, in order, while recording is on.
class RenderCommandLog {
  public:
    bool recording() const { return recording_; }
    void SetRecording(bool on) { recording_ = on; }
    void Add(RenderCommand command) {
        if (recording_) commands_.push_back(std::move(command));
    }
    const std::vector<RenderCommand>& commands() const { return commands_; }
    std::vector<RenderCommand> OfKind(RenderCommandKind kind) const;
    void Clear() { commands_.clear(); }

  private:
    bool recording_ = false;
    std::vector<RenderCommand> commands_;
};

}  // namespace engine
