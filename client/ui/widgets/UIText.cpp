/*
 * Fills a text label from localized strings and builds its mesh glyph by glyph. Creation sets the
 * text and, if wanted, hooks the blank replacement to the dirty notification; start loads the font
 * and then sets best fit. Drawing lays the text out, snaps it to the pixel grid and marks each
 * quad with its character.
 */
#include "client/ui/widgets/UIText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/base/Debugger.h"
#include "client/resources/Localization.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/widgets/BoldEx.h"
#include "client/ui/widgets/GrayOut.h"
#include "engine/assets/FontAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/text/TrueTypeFont.h"
#include "engine/ui/text/Utf8.h"

namespace client {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

std::string WithoutBoldTags(std::string text) {
    for (std::string_view tag : {"<b>", "</b>"}) {
        // After an erase the search resumes at the same index, because the following text has
        // moved there.
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag.size());
    }
    return text;
}

}  // namespace

void UIText::OnCreate() {
    if (!Localization::spaceNewLine)
        _verticesDirty = OnVerticesDirty([this] { NonBreakingSpace(); });
    if (textID.empty()) return;
    const std::string value = Localization::Get(textID);
    if (value.empty()) Debugger::LogError("<UIText> 文本错误！");
    SetBase(value);
}

ResModuleUtility* UIText::FindResModule() {
    if (!_resModuleUtility) _resModuleUtility = GetComponentInParent<ResModuleUtility>();
    if (!_resModuleUtility)
        Debugger::LogError("<UIText> 缺少资源管理器ResModuleUtility, 名称：{0}",
                           {sceneObject()->name()});
    return _resModuleUtility.get();
}

void UIText::OnStart() {
    if (!fontIndex.empty()) {
        ResModuleUtility* res = FindResModule();
        if (!res) return;
        if (engine::FontAsset* asset = res->LoadFont(fontIndex, false)) {
            _face = engine::TrueTypeFont::FromBytes(asset->bytes(), asset->name());
            // If the bytes yield no face, the current font stays.
            if (_face) SetFont(_face);
        }
        SetBase(text());
    }
    AutoBestFit();
}

void UIText::AutoBestFit() {
    // A negative offset switches this off for one label, and a label already using best fit keeps
    // its own limits.
    if (!Localization::autoBestFit || resizeTextForBestFit() || bestFitSizeOffset < 0) return;
    SetResizeTextForBestFit(true);
    // Size 24 with offset 10 may shrink to 14; size 8 would give -2 and is held at 2.
    SetResizeTextMinSize(std::max(fontSize() - bestFitSizeOffset, 2));
    SetResizeTextMaxSize(fontSize());
}

void UIText::NonBreakingSpace() {
    const std::string& current = text();
    // Leaving when no blank remains also ends the cycle if SetBase raises the dirty notification
    // that calls this method.
    if (current.find(' ') == std::string::npos) return;
    std::string replaced;
    replaced.reserve(current.size() + 8);
    for (char c : current) {
        if (c == ' ')
            replaced += kNoBreakSpace;
        else
            replaced += c;
    }
    SetBase(replaced);
}

void UIText::SetText(const std::string& id, const FormatArgs& args) {
    if (id.empty()) {
        Debugger::LogError("<UIText> textID为空，请检查数据表！");
        SetBase("");
        return;
    }
    const std::string value = Localization::Get(id, args);
    if (value.empty()) Debugger::LogError("<UIText> 文本错误！");
    SetBase(value);
}

void UIText::SetIsGray(bool value) {
    if (value == _isGray) return;
    // The state changes only when ApplyGray succeeds, so a failed call can be repeated. The
    // resource module is looked up only for greying, so restoring never logs its absence.
    if (ApplyGray(*this, value, _colorByGrayFactor, value ? FindResModule() : nullptr, _defaultMat))
        _isGray = value;
}

void UIText::OnPopulateMesh(engine::VertexHelper& vh) {
    // Without a font (its own or the host's default) the platform mesh stays.
    if (!effectiveFont()) {
        engine::Text::OnPopulateMesh(vh);
        return;
    }
    auto* bold = GetComponent<BoldEx>();
    const bool stripBold = bold && bold->CheckRichtext(text());
    const std::string laidOut = stripBold ? WithoutBoldTags(text()) : text();
    const auto& verts = LayOut(laidOut).vertices();
    // Decoded from the same string that was laid out, so that quad i / 4 matches character i / 4.
    const std::u32string chars = engine::DecodeUtf8(laidOut);
    const int pixelSize = glyphPixelSize();
    if (verts.size() < 5) return;
    // The layout reports rectangle units (canvas pixels / pixels per unit);
    // the block snaps to whole canvas pixels by its first corner.
    const float ppu = pixelsPerUnit();
    const engine::Vector3 first = verts[0].position;
    // One offset serves the whole block, which keeps glyph distances intact. At 2 pixels per unit,
    // x 10.3 is pixel 20.6, rounds to 21 and gives an offset of 0.2.
    const engine::Vector3 offset{std::round(first.x * ppu) / ppu - first.x,
                                 std::round(first.y * ppu) / ppu - first.y, 0};
    std::array<engine::UIVertex, 4> quad;
    // The strict bound leaves out the last four vertices: 12 vertices draw two quads.
    for (size_t i = 0; i + 4 < verts.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            const engine::TextVertex& t = verts[i + k];
            quad[k] = engine::UIVertex::At(t.position + offset, t.color, t.uv0);
            if (i / 4 < chars.size()) MarkGlyph(quad[k], chars[i / 4], pixelSize, fontStyle());
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace client
