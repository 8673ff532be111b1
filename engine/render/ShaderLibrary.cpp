#include "engine/render/ShaderLibrary.h"

#include <map>

#include "engine/assets/Shader.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
uniform mat4 _ViewProjection;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
void main() {
    gl_Position = _ViewProjection * vec4(a_position, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

constexpr const char* kTintedFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

constexpr const char* kTextureFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
)";

// Texel for texel, when source and target have one size: no filtering at all.
constexpr const char* kExactCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
}
)";

ShaderSource Make(const char* fragment, std::vector<std::string> properties, ShaderBlend blend) {
    ShaderSource s;
    s.passes.push_back({"Default", kVertex, fragment});
    s.properties = std::move(properties);
    s.blend = blend;
    return s;
}

ShaderSource BlitCopy() {
    ShaderSource s = Make(kTextureFragment, {"_MainTex"}, ShaderBlend::Off);
    s.passes.push_back({"ExactCopy", kVertex, kExactCopyFragment});
    return s;
}

const std::map<std::string, ShaderSource, std::less<>>& Builtins() {
    static const std::map<std::string, ShaderSource, std::less<>> builtins = {
        {"UI/Default", Make(kTintedFragment, {"_MainTex", "_Color"}, ShaderBlend::Alpha)},
        {"Sprites/Default", Make(kTintedFragment, {"_MainTex", "_Color"}, ShaderBlend::Alpha)},
        {"Unlit/Texture", Make(kTextureFragment, {"_MainTex"}, ShaderBlend::Off)},
        {"Hidden/BlitCopy", BlitCopy()},
    };
    return builtins;
}

}  // namespace

ShaderLibrary::ShaderLibrary() = default;

const ShaderSource* ShaderLibrary::Builtin(std::string_view name) {
    const auto& b = Builtins();
    auto it = b.find(name);
    return it == b.end() ? nullptr : &it->second;
}

ShaderLibrary::Resolved ShaderLibrary::Resolve(std::string_view name) {
    if (!IsBroken(name)) {
        if (const Shader* asset = Shader::Find(name); asset && !asset->source().passes.empty()) {
            return {std::string(name), &asset->source()};
        }
        if (const ShaderSource* builtin = Builtin(name)) return {std::string(name), builtin};
        if (!reportedUnknown_.contains(name)) {
            reportedUnknown_.emplace(name);
            Console::Error("Shader \"" + std::string(name) + "\" not found; drawing with " +
                           std::string(kDefault));
        }
    }
    return {std::string(kDefault), Builtin(kDefault)};
}

}  // namespace engine
