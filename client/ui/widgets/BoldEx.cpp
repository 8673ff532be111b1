/*
 * Thickens text by drawing its glyphs again in the same place. CheckRichtext stores the tag
 * positions that ModifyMesh later turns into vertex ranges, so it has to see the current text
 * before the mesh is built. DrawAgain then appends the copies to the vertex stream.
 */
#include "client/ui/widgets/BoldEx.h"

#include <algorithm>

#include "engine/ui/text/Utf8.h"

namespace client {
namespace {

// Character indices of every non-overlapping occurrence of tag.
std::vector<int> FindAll(std::string_view text, std::string_view tag) {
    std::vector<int> out;
    size_t counted = 0;
    int chars = 0;
    for (size_t at = text.find(tag); at != std::string_view::npos;
         at = text.find(tag, at + tag.size())) {
        chars += int(engine::CountCodepoints(text.substr(counted, at - counted)));
        counted = at;
        out.push_back(chars);
    }
    return out;
}

}  // namespace

bool BoldEx::CheckRichtext(std::string_view text) {
    _begin = FindAll(text, "<b>");
    _end = FindAll(text, "</b>");
    return !_begin.empty() && _begin.size() == _end.size();
}

void BoldEx::DrawAgain(std::vector<engine::UIVertex>& verts, size_t from, size_t to, float alpha) {
    to = std::min(to, verts.size());
    for (size_t i = from; i < to; ++i) {
        // The copy at the end keeps its colour, while the original, earlier in the stream, is
        // dimmed: alpha 255 with a factor of 0.5 becomes 127.
        verts.push_back(verts[i]);
        engine::Color32& c = verts[i].color;
        c.a = std::uint8_t(int(alpha * float(int(c.a) * int(c.a) / 255)));
    }
}

void BoldEx::ModifyMesh(engine::VertexHelper& vh) {
    if (vh.currentVertCount() == 0) return;
    std::vector<engine::UIVertex> verts = vh.GetUIVertexStream();
    if (!_begin.empty() && _begin.size() == _end.size()) {
        for (size_t i = 0; i < _begin.size(); ++i) {
            // Each earlier pair of tags took 7 characters out of the laid-out text, and the 18 is
            // this pair's opening tag at 6 vertices a character. One plain letter followed by two
            // tagged ones has begin 1 and end 6, which gives vertices 6 to 18.
            const int removed = 7 * int(i);
            const int from = 6 * (_begin[i] - removed);
            const int to = 6 * (_end[i] - removed) - 18;
            if (from < 0 || to <= from) continue;
            for (int k = 0; k < Strength; ++k) DrawAgain(verts, size_t(from), size_t(to), Alpha);
        }
    } else {
        const size_t glyphs = verts.size();
        for (int k = 0; k < Strength; ++k) DrawAgain(verts, 0, glyphs, Alpha);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

}  // namespace client
