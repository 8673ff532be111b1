#pragma once

#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

class Graphic;
class TrueTypeFont;

// Text meshes with real glyphs: every triangle keeps its place and takes its
// glyph's texels from the atlas, by the character, pixel size and style its
// vertices carry (Graphic::glyphFace), so effects may copy, move or split
// the quads. Texts of the built-in face are left to their plain mesh: filled
// glyph boxes.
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
    static const TrueTypeFont* FaceOf(const Graphic& graphic);

    GlyphAtlas atlas_;
};

}  // namespace engine
