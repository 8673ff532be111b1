/*
 * Holds the built-in GLSL ES shaders and turns a shader name into the source to draw with. Make
 * pairs a fragment stage with the one shared vertex stage, and Builtins collects the results in a
 * table made on first use. Resolve tries a loaded asset, then that table, then the default, and
 * goes straight to the default for a name marked broken. The object itself remembers only which
 * names were reported or broken.
 */
#include "engine/render/ShaderLibrary.h"

#include <map>

#include "engine/assets/Shader.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

// The text starts right after the opening parenthesis because #version must come first in a GLSL
// ES 3.00 source. Positions arrive in world space, so the view-projection matrix is the only
// transform.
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

// Texel, vertex colour and material colour multiply per channel: a texel of 1 with both colours at
// 0.5 gives 0.25.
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

// The vertex colour does not enter the result, so tinting has no effect here.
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

// Three planes of a 4:2:0 video frame (grey textures: Y full size, U and V
// half size) to RGB, with the BT.601 limited-range matrix the RGBA path uses.
constexpr const char* kYuv420Fragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform sampler2D _UTex;
uniform sampler2D _VTex;
uniform vec4 _Color;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    float y = 1.164384 * (texture(_MainTex, v_uv).r - 16.0 / 255.0);
    float u = texture(_UTex, v_uv).r - 128.0 / 255.0;
    float v = texture(_VTex, v_uv).r - 128.0 / 255.0;
    vec3 rgb = vec3(y + 1.596027 * v, y - 0.391762 * u - 0.812968 * v, y + 2.017232 * u);
    o_color = vec4(clamp(rgb, 0.0, 1.0), 1.0) * v_color * _Color;
}
)";

// The pass made here is index 0, so passes added afterwards count from 1.
ShaderSource Make(const char* fragment, std::vector<std::string> properties, ShaderBlend blend) {
    ShaderSource s;
    s.passes.push_back({"Default", kVertex, fragment});
    s.properties = std::move(properties);
    s.blend = blend;
    return s;
}

ShaderSource BlitCopy() {
    ShaderSource s = Make(kTextureFragment, {"_MainTex"}, ShaderBlend::Off);
    // Becomes pass 1, next to the filtered copy in pass 0.
    s.passes.push_back({"ExactCopy", kVertex, kExactCopyFragment});
    return s;
}

// The static table lives until the program ends, so pointers into it stay valid. The transparent
// comparator lets Builtin search by string_view without making a string.
const std::map<std::string, ShaderSource, std::less<>>& Builtins() {
    static const std::map<std::string, ShaderSource, std::less<>> builtins = {
        {"UI/Default", Make(kTintedFragment, {"_MainTex", "_Color"}, ShaderBlend::Alpha)},
        {"Sprites/Default", Make(kTintedFragment, {"_MainTex", "_Color"}, ShaderBlend::Alpha)},
        {"Unlit/Texture", Make(kTextureFragment, {"_MainTex"}, ShaderBlend::Off)},
        {"Hidden/BlitCopy", BlitCopy()},
        {"UI/VideoYUV420",
         Make(kYuv420Fragment, {"_MainTex", "_UTex", "_VTex", "_Color"}, ShaderBlend::Alpha)},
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
        // An asset wins over a built-in of the same name, but one without passes has nothing to
        // compile and falls through to the built-in.
        if (const Shader* asset = Shader::Find(name); asset && !asset->source().passes.empty()) {
            return {std::string(name), &asset->source()};
        }
        if (const ShaderSource* builtin = Builtin(name)) return {std::string(name), builtin};
        // Remembering the name keeps a shader asked for at every draw from logging each time.
        if (!reportedUnknown_.contains(name)) {
            reportedUnknown_.emplace(name);
            Console::Error("Shader \"" + std::string(name) + "\" not found; drawing with " +
                           std::string(kDefault));
        }
    }
    // Taken directly from the built-in table, which contains the default, so the source returned
    // is not null here.
    return {std::string(kDefault), Builtin(kDefault)};
}

}  // namespace engine
