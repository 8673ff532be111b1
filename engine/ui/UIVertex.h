#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One vertex of a UI mesh. Texture coordinates are pairs in x, y; z and w
// are free for effects that carry extra data.
struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static UIVertex At(const Vector3& position, const Color32& color, const Vector2& uv) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = Vector4(uv.x, uv.y);
        return v;
    }
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace engine
