/*
 * Caches rendered glyphs in square texture pages. Get renders a glyph on its first request, places
 * it on the last page in rows called shelves, and writes its coverage to the page's pixels in
 * memory. Flush then uploads the changed pages, so it must run after Get and before the glyphs are
 * drawn.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/text/TrueTypeFont.h"

namespace engine {

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    Page p;
    p.texture = std::make_unique<Texture2D>("GlyphAtlas" + std::to_string(pages_.size()),
                                            kFirstSide, kFirstSide);
    p.texture->SetFilterMode(FilterMode::Bilinear);
    // Texels are white with zero alpha, and Get writes alpha only, so filtering at glyph edges
    // blends in no dark colour.
    p.pixels.assign(size_t(kFirstSide) * kFirstSide, Color32(255, 255, 255, 0));
    p.dirty = true;
    pages_.push_back(std::move(p));
    return pages_.back();
}

// Rows are copied one by one because the row length changes. Texel positions stay valid, but as
// fractions of the page they halve.
void GlyphAtlas::Grow(Page& page) {
    const int side = page.side * 2;
    std::vector<Color32> pixels(size_t(side) * size_t(side), Color32(255, 255, 255, 0));
    for (int y = 0; y < page.side; ++y) {
        std::copy_n(page.pixels.begin() + ptrdiff_t(y) * page.side, page.side,
                    pixels.begin() + ptrdiff_t(y) * side);
    }
    page.pixels = std::move(pixels);
    page.side = side;
    page.texture->Resize(side, side);  // the pixels follow with the next flush
    page.dirty = true;
}

// Fails only when a page at full size has no room. The open shelf is the topmost one, so a taller
// glyph can still raise its height.
bool GlyphAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    for (;;) {
        if (page.shelfX + w > page.side) {  // next shelf
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (w <= page.side && page.shelfY + h <= page.side) {
            x = page.shelfX;
            y = page.shelfY;
            page.shelfX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return true;
        }
        if (page.side >= kMaxSide) return false;
        // Placed glyphs keep their texels; the shelves go on in the larger page.
        Grow(page);
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const TrueTypeFont& font, char32_t codepoint,
                                         int pixelSize) {
    const auto key = std::make_tuple(&font, codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    const auto bitmap = font.RenderGlyph(codepoint, float(pixelSize));
    const int w = bitmap.width();
    const int h = bitmap.height();
    // Empty or oversized glyphs take no space, but are still cached below so they are not rendered
    // again.
    if (w > 0 && h > 0 && w + kPadding <= kMaxSide && h + kPadding <= kMaxSide) {
        if (pages_.empty()) NewPage();
        int x = 0, y = 0;
        // The padding leaves a gap that keeps filtering from picking up neighbouring glyphs.
        if (!Place(pages_.back(), w + kPadding, h + kPadding, x, y)) {
            NewPage();
            // Cannot fail: the size was checked against kMaxSide, and an empty page grows until it
            // fits.
            Place(pages_.back(), w + kPadding, h + kPadding, x, y);
        }
        Page& page = pages_.back();
        // Bitmap rows run top down; texture rows bottom up.
        for (int r = 0; r < h; ++r) {
            // With y = 10 and h = 3, bitmap row 0 goes to texture row 12 and row 2 to row 10.
            Color32* row = page.pixels.data() + size_t(y + h - 1 - r) * size_t(page.side) + x;
            for (int c = 0; c < w; ++c) row[c].a = bitmap.coverage[size_t(r) * size_t(w) + c];
        }
        page.dirty = true;
        glyph = {int(pages_.size()) - 1, x, y, bitmap.x0, bitmap.y0, bitmap.x1, bitmap.y1};
    }
    return glyphs_[key] = glyph;
}

void GlyphAtlas::Flush() {
    for (Page& p : pages_) {
        // Many glyphs added between two flushes cost one upload per changed page.
        if (!p.dirty) continue;
        p.texture->SetPixels(p.pixels);
        p.dirty = false;
    }
}

}  // namespace engine
