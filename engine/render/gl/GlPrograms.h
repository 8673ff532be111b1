#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ShaderLibrary.h"

namespace engine {

// Linked programs, one per shader and pass, compiled on first use. A pass
// that fails to compile or link logs one error with the shader's name and
// the driver's log; the shader then draws as "UI/Default".
class GlPrograms {
  public:
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;  // GL type enum
    };
    struct Program {
        unsigned name = 0;
        std::string shader;  // what it was compiled from
        int pass = 0;
        ShaderBlend blend = ShaderBlend::Alpha;
        std::vector<Uniform> uniforms;
    };

    GlPrograms() = default;
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // The program for the shader's pass (pass 0 when the shader has fewer).
    const Program& Get(const std::string& shaderName, int pass);
    ShaderLibrary& library() { return library_; }

  private:
    const Program* Compile(const std::string& shaderName, const ShaderSource& source, int pass);

    ShaderLibrary library_;
    std::map<std::pair<std::string, int>, Program> programs_;
};

}  // namespace engine
