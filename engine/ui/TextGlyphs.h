#pragma once

#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

class Graphic;
class Text;
class TrueTypeFont;

// Text meshes with real glyphs: each character's quad keeps its place and
// takes its glyph's texels from the atlas, rasterised at the pixel size the
// canvas scale gives (font size × scale). Texts of the built-in face are left
// to their plain mesh: filled glyph boxes.
class TextGlyphs {
  public:
    // Rasterises what the text needs, so that pages settle before any quad
    // takes coordinates in them.
    void Prepare(const Graphic& graphic);
    void Flush() { atlas_.Flush(); }
    // The text's pieces, one per run of quads on one page; false for anything
    // that is not a text of a TrueType face.
    bool Pieces(const Graphic& graphic, std::vector<UiMeshPiece>& out);

    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    struct Face {
        const Text* text = nullptr;
        const TrueTypeFont* font = nullptr;
        int pixelSize = 0;
    };
    static Face FaceOf(const Graphic& graphic);

    GlyphAtlas atlas_;
};

}  // namespace engine
