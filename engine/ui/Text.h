#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/TextSettings.h"

namespace engine {

// A text graphic. Its mesh is the layout engine's output as is: one quad per
// character of the string (markup and line breaks included, collapsed when
// they draw nothing) plus one final quad, so effects can index by character.
// Positions are in rectangle units; fonts are measured at size × canvas scale.
class Text : public Graphic, public ILayoutElement {
  public:
    std::string_view TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Null: the built-in face.
    const std::shared_ptr<const Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font);
    // The face texts without one of their own use (null: the built-in face);
    // the host sets it once before any text is laid out.
    static void SetDefaultFont(std::shared_ptr<const Font> font) { defaultFont_ = std::move(font); }
    static const std::shared_ptr<const Font>& defaultFont() { return defaultFont_; }
    // font(), else the default font; null means the built-in face.
    const std::shared_ptr<const Font>& effectiveFont() const {
        return font_ ? font_ : defaultFont_;
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Set(fontSize_, size); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { Set(fontStyle_, style); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Set(alignment_, a); }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { Set(richText_, v); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { Set(lineSpacing_, v); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Set(horizontalOverflow_, m); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { Set(verticalOverflow_, m); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { Set(bestFit_, v); }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int v) { Set(bestFitMin_, v); }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int v) { Set(bestFitMax_, v); }

    const Font* glyphFace() const override { return effectiveFont().get(); }
    // Marks a laid-out vertex with what glyphFace() promises.
    static void MarkGlyph(UIVertex& v, char32_t c, int pixelSize, FontStyle style) {
        v.uv1 = Vector4(float(c), float(pixelSize), float(int(style)), 0);
    }
    // The pixel size glyphs are drawn at.
    int glyphPixelSize() const;

    // Canvas pixels per rectangle unit (the canvas scale).
    float pixelsPerUnit() const;
    // What the layout engine is given for a rectangle of this size.
    TextSettings GetGenerationSettings(const Vector2& extents) const;
    // The layout of the last mesh build.
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    // How far a character moves the pen at the current size and style, in units.
    float CharacterAdvance(char32_t codepoint) const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Lays another string out with these settings over the rectangle; the
    // result is what cachedTextGenerator() reports until the next layout.
    const TextGenerator& LayOut(std::string_view text);

  private:
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
        SetLayoutDirty();
    }

    static inline std::shared_ptr<const Font> defaultFont_;
    std::string text_;
    std::shared_ptr<const Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    TextGenerator generator_;
};

}  // namespace engine
