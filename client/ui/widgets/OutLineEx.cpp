/*
 * Builds the outline by repeatedly shadowing the mesh's vertex stream, then replaces the mesh with
 * the enlarged stream.
 */
#include "client/ui/widgets/OutLineEx.h"

#include <vector>

namespace client {

void OutLineEx::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    std::vector<engine::UIVertex> verts = vh.GetUIVertexStream();
    const size_t n = verts.size();
    const bool eight = type == OutLineType::OutLine8;
    verts.reserve(n * (eight ? 9 : 5));
    const float x = effectDistance().x;
    const float y = effectDistance().y;
    // Corners come first, so OutLine4 can use just the first four entries.
    const engine::Vector2 offsets[8] = {{x, y}, {x, -y}, {-x, y}, {-x, -y},
                                        {x, 0}, {-x, 0}, {0, y},  {0, -y}};
    size_t start = 0;
    for (size_t k = 0; k < (eight ? 8u : 4u); ++k) {
        ApplyShadow(verts, effectColor(), start, start + n, offsets[k].x, offsets[k].y);
        // Moves to the block the last pass added: with n = 6, passes start at 0, 6, 12 and 18.
        start += n;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

}  // namespace client
