/*
 * Widens a measured character for bold; an empty box stays empty, so bold blanks only advance
 * further.
 */
#include "engine/ui/text/Font.h"

namespace engine {

void Font::ApplySyntheticBold(CharacterInfo& info, float size, FontStyle style) {
    if (!HasBold(style)) return;
    const float widening = kSyntheticBoldWidening * size;
    info.advance += widening;
    if (info.HasGlyph()) info.maxX += widening;
}

}  // namespace engine
