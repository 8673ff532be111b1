/*
 * Spreads the characters of a finished text mesh by Spacing, moving vertices only along x. It
 * splits the text into lines, walks the triangle list at six entries per character, shifts each by
 * its place in the line and the alignment, then writes the results back to the four-vertex quads.
 */
#include "client/ui/widgets/UITextSpacing.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"

namespace client {
namespace {

enum class Side { Left, Centre, Right };

Side SideOf(engine::TextAnchor a) {
    using engine::TextAnchor;
    switch (a) {
        case TextAnchor::LowerLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::UpperLeft:
            return Side::Left;
        case TextAnchor::LowerCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::UpperCenter:
            return Side::Centre;
        default:
            return Side::Right;
    }
}

// Line lengths in characters, split at '\n'.
std::vector<int> LineLengths(const std::string& text) {
    // Starts with one line, so empty text gives {0}; "ab\nc" gives {2, 1}.
    std::vector<int> lengths{0};
    for (char32_t c : engine::DecodeUtf8(text)) {
        if (c == U'\n')
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    return lengths;
}

// The quad vertex a triangle-list index stands for; -1 for the two duplicates.
int QuadVertex(int v) {
    // Corners 3 and 5 repeat vertices already covered. Entry 10 is corner 4 of quad 1, so vertex
    // 7.
    const int corner = v % 6;
    if (corner < 3) return v / 6 * 4 + corner;
    if (corner == 4) return v / 6 * 4 + 3;
    return -1;
}

}  // namespace

void UITextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    auto* text = GetComponent<engine::Text>();
    if (!text || vh.currentVertCount() == 0) return;
    const Side side = SideOf(text->alignment());
    const std::vector<int> lengths = LineLengths(text->text());
    const int n = int(lengths.size());
    std::vector<engine::UIVertex> verts = vh.GetUIVertexStream();
    const int count = int(verts.size());

    int start = 0;
    for (int i = 0; i < n; ++i) {
        const bool last = n > 1 && i == n - 1;
        // The line break takes a quad too, so lines before the last count one more: "ab\nc" uses
        // entries 0 to 17, then 18 to 23.
        const int chars = last ? lengths[i] : lengths[i] + 1;
        Line line{start, start + chars * 6 - 1, chars * 6};
        const int s = line.StartVertexIndex;
        const int e = line.EndVertexIndex;
        // Makes len / 6 the character count without the break: 17 / 6 is 2 for "ab\n", and 11 / 6
        // is 1 for a last line "c".
        const int len = e - s + (last ? 6 : 0);
        for (int v = s; v <= e && v < count; ++v) {
            float shift = 0;
            switch (side) {
                case Side::Left:
                    shift = Spacing * float((v - s) / 6);
                    break;
                case Side::Centre:
                    // Shifts balance around the middle: two characters move by -0.5 and 0.5
                    // spacings, three by -1, 0 and 1.
                    shift =
                        Spacing * (float((v - s) / 6 - len / 12) + ((len / 6) % 2 ? 0.f : 0.5f));
                    break;
                case Side::Right:
                    // The last character stays put and earlier ones move left: in a two-character
                    // line the first moves by -1 spacing. This relies on integer division
                    // truncating towards zero.
                    shift = Spacing * float((v - len - s) / 6 + 1);
                    break;
            }
            verts[size_t(v)].position.x += shift;
        }
        start = e + 1;
    }

    for (int v = 0; v < count; ++v) {
        const int q = QuadVertex(v);
        if (q >= 0 && size_t(q) < vh.currentVertCount()) vh.SetVertex(size_t(q), verts[size_t(v)]);
    }
}

}  // namespace client
