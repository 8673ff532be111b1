#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Colour over t in 0..1 from colour keys and alpha keys (each sorted by time),
// blended linearly or stepped. Mesh effects sample it per vertex.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    enum class Mode { Blend, Fixed };

    std::vector<ColorKey> colorKeys{{Color::white, 0}, {Color::white, 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};
    Mode mode = Mode::Blend;

    Color Evaluate(float t) const;
};

}  // namespace engine
