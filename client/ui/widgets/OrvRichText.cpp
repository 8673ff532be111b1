/*
 * Turns marked-up text into positioned lines and then into quads and child objects. Layout cuts
 * and parses the text, loads the assets it names and walks the characters into _lines; Align then
 * moves those lines into the graphic's local space, whose origin is the pivot. OnPopulateMesh runs
 * that pass on each mesh rebuild and draws glyphs, outlines, underlines and strikes from the
 * result. Pictures and emotes take another route: Layout only sets _assetsDirty, and the next
 * OnLateUpdate replaces the child objects. Clicks are tested against the link rectangles left by
 * the latest layout.
 */
#include "client/ui/widgets/OrvRichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "client/base/Debugger.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/text/BuiltinFont.h"
#include "engine/ui/text/Utf8.h"

namespace client {
namespace {

using P = OrvRichTextParser;

// Needs at least two characters in s. Text that does not start with a hex digit leaves v
// untouched, so it gives 0.
int HexByte(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + 2, v, 16);
    return v;
}

// Takes at least six digits and reads no more than eight; without the last pair the colour is
// opaque. "FF800040" gives 255, 128, 0 and alpha 64.
engine::Color ColorOf(std::string_view hex) {
    const int a = hex.size() >= 8 ? HexByte(hex.substr(6, 2)) : 255;
    return engine::Color32(std::uint8_t(HexByte(hex.substr(0, 2))),
                           std::uint8_t(HexByte(hex.substr(2, 2))),
                           std::uint8_t(HexByte(hex.substr(4, 2))), std::uint8_t(a));
}

// The dot is searched for only after the last slash, so a dot in a folder name cuts nothing:
// "ui.v/a.b.png" gives "a.b".
std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsAssetTag(int type) {
    return type == P::RICHTEXT_EMOTE_BASE || type == P::RICHTEXT_ANIM_EMOTE_BASE ||
           type == P::RICHTEXT_RES_PATH_BASE || type == P::RICHTEXT_CICON_BASE;
}

// Builds the key under which Layout looks an asset up in _assetMap, so it must give the same path
// that the parser put into _preload. Types without a format return the parameter as it is.
std::string AssetPath(int type, const std::string& param) {
    auto fill = [&param](const std::string& format) {
        std::string out = format;
        // The format must contain "{0}"; without it find returns npos and replace throws.
        out.replace(out.find("{0}"), 3, param);
        return out;
    };
    if (type == P::RICHTEXT_EMOTE_BASE) {
        // Stays 0 when the parameter is not a number. Both ends of the animated range are
        // inclusive.
        int n = 0;
        std::from_chars(param.data(), param.data() + param.size(), n);
        return fill(n >= P::ANIM_EMOTE_IDX_BEGIN && n <= P::ANIM_EMOTE_IDX_END
                        ? P::animEmotePrefabPathFormat
                        : P::emotePngPathFormat);
    }
    if (type == P::RICHTEXT_CICON_BASE) return fill(P::cIconPngPathFormat);
    return param;
}

}  // namespace

OrvRichText::OrvRichText() = default;
OrvRichText::~OrvRichText() = default;

const engine::Font& OrvRichText::face() const {
    if (font) return *font;
    if (engine::Text::defaultFont()) return *engine::Text::defaultFont();
    return *engine::BuiltinFont::Default();
}

// Equal text returns early and costs no rebuild. A real change only marks the mesh dirty, so
// lines() and the preferred size keep describing the old text until Layout runs.
void OrvRichText::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetVerticesDirty();
}

// Rebuilds _assetMap from the paths the parser collected. It has to run after parsing and before
// the character walk, which takes each box's width and height from this map.
void OrvRichText::LoadAssets() {
    _assetMap.clear();
    if (_preload.empty()) return;
    ResModuleUtility* res = m_uiMod && m_uiMod->resUtility
                                ? m_uiMod->resUtility.get()
                                : GetComponentInParent<ResModuleUtility>();
    for (const auto& [path, kind] : _preload) {
        Asset asset{path, kind, nullptr, 0, 0, 0, 0};
        engine::Object* loaded = nullptr;
        if (res && kind == P::RICHTEXT_ANIM_EMOTE_BASE)
            loaded = res->LoadPrefab(StemOf(path), false, true);
        else if (res)
            loaded = res->LoadSprite(StemOf(path), true);
        // Also reached when no ResModuleUtility was found. The path stays out of the map, so
        // Layout skips its tag and gives it no width.
        if (!loaded) {
            Debugger::LogError(
                "===============OrvRichText.LoadAsset asset not exit!!! 资源不存在！！！：" + path);
            continue;
        }
        asset.loaded = loaded;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(loaded)) {
            asset.width = sprite->rect().width;
            asset.height = sprite->rect().height;
        } else {
            // Animated emotes take a square of the line.
            asset.width = asset.height = lineHeght;
        }
        _assetMap[path] = asset;
    }
}

// The running state of one layout pass.
struct OrvRichText::State {
    engine::Color top, bottom;
    engine::FontStyle style = engine::FontStyle::Normal;
    float size = 0;
    // Each holds the start of a span still open on the current line; empty means no such span is
    // open.
    std::optional<Wire> underline, strike;
    std::optional<Link> link;
    float x = 0;  // running width, offCharX included after every character
};

// Rebuilds everything derived from the text in one pass. A line reaches _lines only through
// closeLine, which runs on a wrap or a newline, so characters after the last newline of the parsed
// text would not be shown.
void OrvRichText::Layout() {
    _lines.clear();
    _preferredWidth = _preferredHeight = 0;
    _parsedText.clear();
    _mask.clear();
    // Set before the empty-text return, so that clearing the text also removes the old asset
    // objects.
    _assetsDirty = true;
    if (text.empty()) return;

    std::u32string chars = engine::DecodeUtf8(text);
    // The limit counts code points before parsing, so markup characters use it up too. Cutting the
    // decoded form cannot split a UTF-8 sequence. A negative maxChars means no limit.
    if (maxChars >= 0 && chars.size() > size_t(maxChars)) chars.resize(size_t(maxChars));
    _parsedText = P::Parse(engine::EncodeUtf8(chars), _mask, _param, _preload, enableRichText);
    LoadAssets();

    const engine::Font& f = face();
    engine::RectNode* rect = rectNode();
    const engine::Vector2 size = rect ? rect->size() : engine::Vector2{0, 0};
    // Spreads the free width over the characters and overwrites offCharX. The sum uses the base
    // size and normal style and leaves out tags and the last character. With a width of 200, a sum
    // of 160 and 10 characters, the spacing is 40 / 10 = 4, capped by maxOffCharX; text that
    // already fills the width gets -0.1.
    if (isSelfAdaptOffCharX) {
        float sum = 0;
        size_t count = 0;
        for (size_t i = 0; i + 1 < _parsedText.size(); ++i) {
            if (_mask[i]) {
                // The loop's own increment supplies the last step past the block.
                i += size_t(P::BlockLength(_mask[i])) - 1;
                continue;
            }
            sum += f.GetCharacterInfo(_parsedText[i], float(fontSize), engine::FontStyle::Normal)
                       .advance;
            ++count;
        }
        if (size.x <= sum)
            offCharX = -0.1f;
        else if (count > 0)
            offCharX = std::clamp((size.x - sum) / float(count), 0.f, maxOffCharX);
    }
    const float off = offCharX;
    const float wrapWidth = isCustomWidthToNewLine ? customWidthToNewLine : size.x;
    const bool wrap = horizontalOverflow == engine::HorizontalWrapMode::Wrap;
    const bool truncate = verticalOverflow == engine::VerticalWrapMode::Truncate;

    State s;
    s.top = s.bottom = color;
    s.size = float(fontSize);
    Line cur;
    cur.height = lineHeght;
    float total = 0;
    // Ends the main loop where a break cannot: inside the switch, a break leaves only the switch.
    bool stopped = false;
    const engine::RectNode* refHeight = nullptr;
    for (size_t k = 0; k < sceneObject()->childCount(); ++k) {
        engine::SceneObject* child = sceneObject()->GetChild(k);
        if (child->name() == kRefHeightChild) refHeight = child->nodeAs<engine::RectNode>();
    }
    if (refHeight) cur.height = refHeight->size().y;

    // Adds the piece of each open span that lies on this line but leaves the span open, so a link
    // over three lines yields three rectangles. Their y and height stay 0 until Align knows the
    // line's place.
    auto closeWires = [&](Line& line, float endX) {
        if (s.underline)
            line.wires.push_back({Wire::Underline, s.underline->beginX, endX, s.underline->color});
        if (s.strike) line.wires.push_back({Wire::Strike, s.strike->beginX, endX, s.strike->color});
        if (s.link)
            line.links.push_back({{s.link->rect.x, 0, endX - s.link->rect.x, 0}, s.link->argument});
    };
    // Closes the current line; false when truncation ends the layout.
    auto closeLine = [&](float currentAdvance) {
        // s.x already includes the character that caused the wrap, so its advance is taken off, as
        // is the spacing after the last character that stays.
        cur.width = std::max(s.x - currentAdvance - off, 0.f);
        closeWires(cur, cur.width);
        // Falls back to the base font size, so a line without glyphs still has a height.
        const engine::FontMetrics m = f.GetMetrics(std::max(cur.tallest, float(fontSize)));
        const float em = m.ascent - m.descent;
        float assetTop = 0;
        for (const Asset& a : cur.assets) assetTop = std::max(assetTop, a.height);
        // The descent is negative here, so subtracting it keeps room below an asset standing on
        // the baseline. With ascent 25, descent -7, a line height of 40 and a 60 high asset, the
        // height becomes 67 and the baseline 60; without the asset they are 40 and (40 - 32) / 2 +
        // 25 = 29.
        cur.height = std::max({cur.height, m.lineHeight, assetTop - m.descent});
        cur.baseline = std::max((cur.height - em) / 2 + m.ascent, assetTop);
        total += cur.height;
        // Tested before the spacing is added, so spacing below the last line never costs that
        // line. With a height of 100, lines of 40 and spacing 10, the second line ends at 90 and
        // stays, the third ends at 140 and is dropped with all that follows.
        if (truncate && total > size.y) {
            stopped = true;
            return false;
        }
        total += lineSpacing;
        _preferredWidth = std::max(_preferredWidth, cur.width);
        _lines.push_back(std::move(cur));
        cur = Line{};
        cur.height = lineHeght;
        // Spans still open go on from the left edge of the next line.
        if (s.underline) s.underline->beginX = 0;
        if (s.strike) s.strike->beginX = 0;
        if (s.link) s.link->rect.x = 0;
        return true;
    };
    // Advances by one character; a character that brings the line to the
    // wrapping width moves to a new line. False when truncation ends the layout.
    auto advance = [&](float width) {
        s.x += width + off;
        if (!wrap || s.x - off < wrapWidth || (cur.glyphs.empty() && cur.assets.empty()))
            return true;
        if (!closeLine(width + off)) return false;
        s.x = width + off;
        return true;
    };

    for (size_t i = 0; i < _parsedText.size() && !stopped; ++i) {
        const int m = _mask[i];
        if (m) {
            const int type = P::BlockType(m);
            // Parameters are keyed by the index where the block starts, so this must be read
            // before i moves to the block's end.
            const std::string& param = _param[int(i)];
            i += size_t(P::BlockLength(m)) - 1;
            switch (type) {
                case P::RICHTEXT_COLOR_BASE:
                    s.top = ColorOf(param);
                    // Sixteen digits are two colours of eight, the top one first; other lengths
                    // use one colour for both edges.
                    s.bottom =
                        param.size() == 16 ? ColorOf(std::string_view(param).substr(8)) : s.top;
                    break;
                case P::RICHTEXT_COLOR_END:
                    // Colours do not nest: the end tag returns to the component's colour, not to
                    // an enclosing tag's. Size tags work the same way.
                    s.top = s.bottom = color;
                    break;
                case P::RICHTEXT_UNDER_LINE_BASE:
                    // The wire keeps the colour in force at its opening tag; later colour tags do
                    // not change it.
                    s.underline = Wire{Wire::Underline, s.x, 0, s.top};
                    break;
                case P::RICHTEXT_DELETE_LINE_BASE:
                    s.strike = Wire{Wire::Strike, s.x, 0, s.top};
                    break;
                case P::RICHTEXT_UNDER_LINE_END:
                    if (s.underline)
                        cur.wires.push_back(
                            {Wire::Underline, s.underline->beginX, s.x - off, s.underline->color});
                    s.underline.reset();
                    break;
                case P::RICHTEXT_DELETE_LINE_END:
                    if (s.strike)
                        cur.wires.push_back(
                            {Wire::Strike, s.strike->beginX, s.x - off, s.strike->color});
                    s.strike.reset();
                    break;
                case P::RICHTEXT_LINK_BASE:
                    s.link = Link{{s.x, 0, 0, 0}, param};
                    break;
                case P::RICHTEXT_LINK_END:
                    if (s.link)
                        cur.links.push_back(
                            {{s.link->rect.x, 0, s.x - off - s.link->rect.x, 0}, s.link->argument});
                    s.link.reset();
                    break;
                case P::RICHTEXT_BOLD_BASE:
                    s.style = s.style | engine::FontStyle::Bold;
                    break;
                case P::RICHTEXT_BOLD_END:
                    // Clears only the bold bit, so bold italic (3) becomes italic (2).
                    s.style = engine::FontStyle(int(s.style) & ~1);
                    break;
                case P::RICHTEXT_ITALIC_BASE:
                    s.style = s.style | engine::FontStyle::Italic;
                    break;
                case P::RICHTEXT_ITALIC_END:
                    s.style = engine::FontStyle(int(s.style) & ~2);
                    break;
                case P::RICHTEXT_SIZE_BASE:
                    // Text that is not a number reads as 0 and is raised to 1.
                    s.size = float(std::max(1, std::atoi(param.c_str())));
                    break;
                case P::RICHTEXT_SIZE_END:
                    s.size = float(fontSize);
                    break;
                default:
                    if (!IsAssetTag(type)) break;
                    auto found = _assetMap.find(AssetPath(type, param));
                    if (found == _assetMap.end()) break;
                    Asset a = found->second;
                    if (!advance(a.width)) break;
                    // advance has already moved s.x past the box and its spacing, so both are
                    // taken off to get the left edge. Glyphs find their pen position the same way.
                    a.x = s.x - a.width - off;
                    cur.assets.push_back(a);
                    break;
            }
            continue;
        }
        const char32_t c = _parsedText[i];
        if (c == U'\n') {
            // A newline adds no advance of its own, so there is nothing to take off the width.
            if (!closeLine(0)) break;
            s.x = 0;
            continue;
        }
        const float width = f.GetCharacterInfo(c, s.size, s.style).advance;
        if (!advance(width)) break;
        cur.glyphs.push_back({c, s.x - width - off, s.size, s.style, s.top, s.bottom});
        cur.tallest = std::max(cur.tallest, s.size);
    }
    // Must be complete before Align, which uses it for middle and bottom alignment. Spacing counts
    // only between lines: three lines of 40 with spacing 10 give 140.
    _preferredHeight = 0;
    for (size_t k = 0; k < _lines.size(); ++k)
        _preferredHeight += _lines[k].height + (k ? lineSpacing : 0);
    Align();
}

// Runs once per layout, because it adds the line offset to link and asset positions in place; a
// second run would shift them again. Glyphs and wires stay relative to their line, and
// OnPopulateMesh adds the offset.
void OrvRichText::Align() {
    engine::RectNode* rect = rectNode();
    const engine::Vector2 p = rect ? rect->pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Vector2 size = rect ? rect->size() : engine::Vector2{0, 0};
    const float W = size.x, H = size.y, Pre = _preferredHeight;
    // The alignment value is read as a 3 by 3 grid: a / 3 is the row from the top, a % 3 the
    // column from the left, so 5 is middle right.
    const int a = int(alignment);
    const float upper = (1 - p.y) * H;
    float y = upper;
    // The min keeps text taller than the rectangle starting at its top edge. With H 100 and pivot
    // 0.5 the top is 50: a text height of 60 starts at 30, while 140 would give 70 and is held at
    // 50.
    if (a / 3 == 1) y = std::min(upper, upper - (H - Pre) / 2);
    if (a / 3 == 2) y = std::min(upper, upper - (H - Pre));
    for (Line& line : _lines) {
        line.y = y;
        if (a % 3 == 0)
            line.x = -p.x * W;
        else if (a % 3 == 1)
            line.x = (W - line.width) / 2 - p.x * W;
        else
            line.x = W - line.width - p.x * W;
        for (Link& link : line.links) {
            link.rect.x += line.x;
            link.rect.y = y - line.height;
            link.rect.height = line.height;
        }
        for (Asset& asset : line.assets) {
            asset.x += line.x;
            asset.y = y - line.baseline;
        }
        y -= line.height + lineSpacing;
    }
}

const OrvRichText::Link* OrvRichText::LinkAt(const engine::Vector2& local) const {
    for (const Line& line : _lines)
        for (const Link& link : line.links)
            if (link.rect.Contains(local)) return &link;
    return nullptr;
}

// Can return null, when the event has no press camera and the scene has no UICamera under UIRoot.
engine::Camera* OrvRichText::EventCamera(const engine::PointerEventData& data) const {
    if (engine::Camera* camera = data.pressEventCamera()) return camera;
    engine::Scene* scene = sceneObject()->scene();
    engine::SceneObject* root = scene ? scene->FindObject("UIRoot") : nullptr;
    engine::SceneObject* camera = root ? root->Find("UICamera") : nullptr;
    return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void OrvRichText::OnPointerClick(engine::PointerEventData& data) {
    // Both the graphic's own drag flag and the event's are checked, so a release that ends a drag
    // opens no link.
    if (_dragging || data.dragging || !onLinkClick || !rectNode()) return;
    const auto local = engine::RectUtility::ScreenPointToLocalPointInRectangle(
        *rectNode(), data.position, EventCamera(data));
    if (!local) return;
    if (const Link* link = LinkAt(*local)) {
        const std::string argument = link->argument;  // the callback may lay the text out again
        onLinkClick(argument);
    }
}

void OrvRichText::OnPopulateMesh(engine::VertexHelper& vh) {
    Layout();
    const engine::Font& f = face();
    const float ppu = canvas() ? canvas()->scaleFactor() : 1.f;
    std::array<engine::UIVertex, 4> quad;
    // Corners run from top left clockwise, the same order the glyph quads use.
    auto solid = [&](float x0, float y0, float x1, float y1, const engine::Color32& c) {
        const float xs[4] = {x0, x1, x1, x0};
        const float ys[4] = {y1, y1, y0, y0};
        for (int k = 0; k < 4; ++k) {
            quad[size_t(k)] = engine::UIVertex::At({xs[k], ys[k], 0}, c, {0, 0});
            quad[size_t(k)].uv1 = {0, 0, 0, 1};
        }
        vh.AddUIVertexQuad(quad);
    };
    // Draws one copy of a glyph shifted by dx and dy. A colour in only replaces the glyph's own
    // top and bottom colours, which is how the outline copies are made.
    auto glyph = [&](const Glyph& g, float baseX, float baseY, float dx, float dy,
                     const engine::Color32* only) {
        const engine::CharacterInfo info = f.GetCharacterInfo(g.codepoint, g.size, g.style);
        if (!info.HasGlyph()) return;
        const bool italic = engine::HasItalic(g.style);
        const float x0 = baseX + g.x + info.minX + dx, x1 = baseX + g.x + info.maxX + dx;
        const float y0 = baseY + info.minY + dy, y1 = baseY + info.maxY + dy;
        // Slants around the baseline: a point 20 above it moves 5 to the right, a point below it
        // moves left. Taking dy off gives shifted outline copies the same slant as the glyph.
        auto shear = [&](float y) { return italic ? 0.25f * (y - baseY - dy) : 0.f; };
        const engine::Vector3 corners[4] = {{x0 + shear(y1), y1, 0},
                                            {x1 + shear(y1), y1, 0},
                                            {x1 + shear(y0), y0, 0},
                                            {x0 + shear(y0), y0, 0}};
        const engine::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const int pixels = std::max(1, int(std::lround(g.size * ppu)));
        for (int k = 0; k < 4; ++k) {
            const engine::Color32 c = only ? *only : engine::Color32(k < 2 ? g.top : g.bottom);
            quad[size_t(k)] = engine::UIVertex::At(corners[k], c, uvs[k]);
            engine::Text::MarkGlyph(quad[size_t(k)], g.codepoint, pixels, g.style);
        }
        vh.AddUIVertexQuad(quad);
    };
    const engine::Color32 outline = outLineColor;
    for (const Line& line : _lines) {
        const float baseY = line.y - line.baseline;
        for (const Glyph& g : line.glyphs) {
            if (isNeedOutLine) {
                // The four diagonal copies are added before the glyph itself, so that it is drawn
                // over them.
                for (auto [dx, dy] : {std::pair{1.f, 1.f}, {1.f, -1.f}, {-1.f, 1.f}, {-1.f, -1.f}})
                    glyph(g, line.x, baseY, dx, dy, &outline);
            }
            glyph(g, line.x, baseY, 0, 0, nullptr);
        }
        const float size = float(fontSize);
        // Thickness and offsets follow the component's font size, not size tags. At size 28 a wire
        // is 2 thick and an underline starts 2.8 below the baseline; a strike is centred on half
        // the ascent.
        const float thick = std::max(1.f, size / 14);
        const float ascent = f.GetMetrics(size).ascent;
        for (const Wire& w : line.wires) {
            const float top =
                w.type == Wire::Underline ? baseY - 0.1f * size : baseY + ascent / 2 + thick / 2;
            solid(line.x + w.beginX, top - thick, line.x + w.endX, top, w.color);
        }
    }
}

// Creating and destroying children waits until here, which keeps it out of the mesh rebuild that
// ran the layout.
void OrvRichText::OnLateUpdate() {
    if (_assetsDirty) PlaceAssetObjects();
}

// Animated emotes are instances of their templates; pictures and icons are
// new objects showing the sprite.
engine::SceneObject* OrvRichText::MakeAssetObject(const Asset& a) {
    if (auto* prefab = dynamic_cast<engine::GameObjectTemplate*>(a.loaded.get())) {
        engine::SceneObject* instance = prefab->Instantiate(sceneObject());
        if (instance) instance->SetName(StemOf(a.path));
        return instance;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(a.loaded.get());
    if (!sprite) return nullptr;
    engine::SceneObject* o =
        engine::SceneObject::CreateWithNode<engine::RectNode>(StemOf(a.path), sceneObject());
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // Keeps the picture from taking pointer events meant for the text beneath it, such as clicks
    // on a link around it.
    image->SetRaycastTarget(false);
    return o;
}

// Replaces all asset objects rather than matching old ones to new, so changes made to them from
// outside are lost at the next layout.
void OrvRichText::PlaceAssetObjects() {
    _assetsDirty = false;
    for (auto& o : _assetObjects)
        if (o) engine::Object::Destroy(o.get());
    _assetObjects.clear();
    for (const Line& line : _lines) {
        for (const Asset& a : line.assets) {
            engine::SceneObject* o = MakeAssetObject(a);
            if (!o) continue;
            // Recorded before the node check, so an instance without a RectNode is still destroyed
            // later.
            _assetObjects.emplace_back(o);
            auto* r = o->nodeAs<engine::RectNode>();
            if (!r) continue;
            // Layout gives the box's bottom left corner measured from this graphic's pivot. A zero
            // pivot and both anchors on the parent's pivot make that position usable directly, and
            // with equal anchors the size delta is the actual size.
            r->SetPivot({0, 0});
            r->SetAnchorMin(rectNode() ? rectNode()->pivot() : engine::Vector2{0.5f, 0.5f});
            r->SetAnchorMax(r->anchorMin());
            r->SetSizeDelta({a.width, a.height});
            r->SetAnchoredPosition({a.x, a.y});
        }
    }
}

void OrvRichText::OnDestroy() {
    for (auto& o : _assetObjects)
        if (o) engine::Object::Destroy(o.get());
    _assetObjects.clear();
}

}  // namespace client
