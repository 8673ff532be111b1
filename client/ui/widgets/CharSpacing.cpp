/*
 * Spreads glyphs by shifting x in the finished triangle list, six vertices to a quad. A first pass
 * sorts the quads into lines by height and stores their vertex indices in dic; a second shifts
 * each line according to its alignment. dic is emptied on each rebuild, since indices from an
 * earlier mesh may not fit this one.
 */
#include "client/ui/widgets/CharSpacing.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace client {
namespace {

CharSpacing::Alignment AlignmentOf(engine::TextAnchor a) {
    // The remainder by three picks the column, so a value of 4 gives Center; a plain cast would
    // not do, as Alignment numbers Center 0 and Left 1.
    switch (int(a) % 3) {
        case 0:
            return CharSpacing::Alignment::Left;
        case 1:
            return CharSpacing::Alignment::Center;
        default:
            return CharSpacing::Alignment::Right;
    }
}

}  // namespace

void CharSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    if (auto* text = GetComponent<engine::Text>()) textAlignment = AlignmentOf(text->alignment());
    std::vector<engine::UIVertex> verts = vh.GetUIVertexStream();
    dic.clear();

    int line = 0;
    float referenceBottom = 0;
    bool haveReference = false;
    for (size_t i = 0; i + _charVertex <= verts.size(); i += _charVertex) {
        const engine::Vector3& first = verts[i].position;
        float top = first.y;
        float bottom = first.y;
        bool collapsed = true;
        for (size_t k = i; k < i + _charVertex; ++k) {
            const engine::Vector3& p = verts[k].position;
            if (!(p == first)) collapsed = false;
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        if (collapsed) continue;
        if (!haveReference) {
            haveReference = true;
            referenceBottom = bottom;
        } else if (top < referenceBottom) {
            // This quad lies wholly below the line's first glyph, the sole reference; quads that
            // still overlap its height stay on the line.
            ++line;
            referenceBottom = bottom;
        }
        auto& list = dic[line];
        for (size_t k = i; k < i + _charVertex; ++k) list.push_back(int(k));
    }

    for (const auto& [_, list] : dic) {
        const int c = int(list.size());
        for (int k = 0; k < c; ++k) {
            float& x = verts[size_t(list[size_t(k)])].position.x;
            switch (textAlignment) {
                case Alignment::Center:
                    // Three glyphs at spacing 2 move by -2, 0 and 2, which keeps the line's middle
                    // in place.
                    x += spacing * float(k / _charVertex) - spacing * float(c / 6 - 1) * 0.5f;
                    break;
                case Alignment::Left:
                    x += spacing * float(k / _charVertex);
                    break;
                case Alignment::Right:
                    // The last glyph stays put: three at spacing 2 move by -4, -2 and 0.
                    x -= spacing * float((c - 1 - k) / _charVertex);
                    break;
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

}  // namespace client
