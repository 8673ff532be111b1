#pragma once

#include <array>
#include <string_view>

#include "engine/ui/text/TextGenerator.h"

namespace engine::test {

// Built-in face at size 10: narrow advance 5, glyph box y from −2 to 8, line
// height 10. A 100 × 40 rectangle around its centre spans x −50..50, y −20..20.
inline TextSettings BuiltinSettings() {
    TextSettings s;
    s.fontSize = 10;
    s.generationExtents = {100.0f, 40.0f};
    s.pivot = {0.5f, 0.5f};
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return s;
}

inline std::array<Vector3, 4> QuadOf(const TextGenerator& g, int character) {
    const auto& v = g.vertices();
    const auto base = static_cast<std::size_t>(character) * 4;
    return {v[base].position, v[base + 1].position, v[base + 2].position, v[base + 3].position};
}

inline bool IsCollapsed(const TextGenerator& g, int character) {
    const auto q = QuadOf(g, character);
    return q[0] == q[1] && q[1] == q[2] && q[2] == q[3];
}

inline int DrawnQuads(const TextGenerator& g) {
    int drawn = 0;
    for (std::size_t i = 0; i < g.vertices().size() / 4; ++i) {
        if (!IsCollapsed(g, static_cast<int>(i))) ++drawn;
    }
    return drawn;
}

// Characters (code points) where each line starts.
inline std::vector<int> LineStarts(const TextGenerator& g) {
    std::vector<int> starts;
    for (const auto& line : g.lines()) starts.push_back(line.startCharIdx);
    return starts;
}

}  // namespace engine::test
