#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderBlend { Off, Alpha, Additive };

// The GLSL ES 3.00 source of one pass.
struct ShaderPassSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// What a shader asset carries for the GPU (docs/render.md): a JSON header,
// then the source of each pass under section lines
//
//   --- vertex PASS
//   --- fragment PASS
//
// Passes are numbered in the order their first section appears. The header
// may add "properties" (names set from materials), "blend" ("off", "alpha",
// "additive"; default "alpha") and "tags" (a string to string object).
struct ShaderSource {
    std::vector<ShaderPassSource> passes;
    std::vector<std::string> properties;
    ShaderBlend blend = ShaderBlend::Alpha;
    std::map<std::string, std::string> tags;

    // The header, i.e. everything before the first section line.
    static std::string_view Header(std::string_view payload);
    // The sections after the header; false with the reason when one is
    // malformed or a pass misses a stage.
    bool ReadSections(std::string_view payload, std::string& error);

    int FindPass(std::string_view name) const;
};

}  // namespace engine
