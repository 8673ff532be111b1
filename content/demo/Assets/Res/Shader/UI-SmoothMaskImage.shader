{"name": "UI/SmoothMaskImage", "renderQueue": 3000, "properties": ["_MainTex", "_Color", "_MaskRect", "_OffsetRect", "_SmoothRect", "_Type"], "blend": "alpha", "tags": {"RenderType": "Transparent"}}
--- vertex Mask
#version 300 es
uniform mat4 _ViewProjection;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
    gl_Position = _ViewProjection * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_pos = a_position.xy;
}
--- fragment Mask
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MaskRect;
uniform vec4 _OffsetRect;
uniform vec4 _SmoothRect;
uniform float _Type;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pos;
uniform vec4 _LeftTop;
uniform vec4 _RightBottom;
out vec4 o_color;
// 0 at the cut edge, 1 past the fade; a fade of no width is a hard cut.
float fade(float d, float w) { return w > 1e-5 ? clamp(d / w, 0.0, 1.0) : step(0.0, d); }
float maskAlpha(vec2 n) {
    // Rectangles are (top, bottom, left, right) in the graphic's normalized coordinates.
    float a = fade(_OffsetRect.x - n.y, _OffsetRect.x - _SmoothRect.x);
    a = min(a, fade(n.y - _OffsetRect.y, _SmoothRect.y - _OffsetRect.y));
    a = min(a, fade(n.x - _OffsetRect.z, _SmoothRect.z - _OffsetRect.z));
    a = min(a, fade(_OffsetRect.w - n.x, _OffsetRect.w - _SmoothRect.w));
    return _Type >= 0.5 ? a : 1.0;
}
void main() {
    // A plain image spans its quad's texture coordinates, which are its normalized coordinates.
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    o_color = vec4(c.rgb, c.a * maskAlpha(v_uv));
}
