{"name": "UI/SpriteGray", "renderQueue": 3000, "properties": ["_MainTex", "_Color"]}
--- vertex Gray
#version 300 es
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
--- fragment Gray
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(y, y, y, c.a);
}
