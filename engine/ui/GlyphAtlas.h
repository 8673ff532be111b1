#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine {

class TrueTypeFont;

// Rasterised glyphs packed into texture pages (white, the coverage in alpha)
// for drawing text. A page starts at kFirstSide pixels a side and doubles up
// to kMaxSide when full; then a new page is added. Glyphs are kept by face,
// character and pixel size, so texts of the same glyphs share them.
class GlyphAtlas {
  public:
    static constexpr int kFirstSide = 256;
    static constexpr int kMaxSide = 1024;
    static constexpr int kPadding = 1;

    struct Glyph {
        int page = -1;  // -1: nothing to draw
        int x = 0;      // bottom-left texel of the bitmap in its page
        int y = 0;
        // The bitmap box relative to the pen, y down (as TrueTypeFont gives it).
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    const Glyph& Get(const TrueTypeFont& font, char32_t codepoint, int pixelSize);
    // Hands pages whose pixels changed to their textures (once per draw, not per glyph).
    void Flush();

    int pageCount() const { return int(pages_.size()); }
    Texture2D& page(int index) const { return *pages_[size_t(index)].texture; }

  private:
    struct Page {
        std::unique_ptr<Texture2D> texture;
        int side = kFirstSide;
        std::vector<Color32> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };
    // A place for w x h texels, growing or adding pages as needed.
    bool Place(Page& page, int w, int h, int& x, int& y);
    static void Grow(Page& page);
    Page& NewPage();

    std::vector<Page> pages_;
    std::map<std::tuple<const TrueTypeFont*, char32_t, int>, Glyph> glyphs_;
};

}  // namespace engine
