#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/widgets/OrvRichTextParser.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextSettings.h"

namespace engine {
class Camera;
class SceneObject;
class Sprite;
}  // namespace engine

namespace client {

class UIMod;

// A text graphic with its own markup (OrvRichTextParser), line breaking,
// alignment and letter spacing; it asks its font only for glyph metrics.
// Emotes, icons and pictures stand on the baseline as boxes of the asset's
// size; links are rectangles per line that a click (not a drag) reports.
class OrvRichText : public engine::Graphic,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler {
  public:
    OrvRichText();
    ~OrvRichText() override;
    std::string_view TypeName() const override { return "OrvRichText"; }

    static constexpr const char* kRefHeightChild = "OrvRichTextRefHeightGo";

    struct Wire {
        enum Type { Underline = 0, Strike = 1 };
        Type type = Underline;
        float beginX = 0;
        float endX = 0;
        engine::Color color;
    };
    struct Link {
        engine::Rect rect;  // in the graphic's local units
        std::string argument;
    };
    struct Asset {
        std::string path;
        int kind = 0;
        engine::Ref<engine::Object> loaded;
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Glyph {
        char32_t codepoint = 0;
        float x = 0;  // pen position from the line's start
        float size = 0;
        engine::FontStyle style = engine::FontStyle::Normal;
        engine::Color top, bottom;
    };
    struct Line {
        float x = 0, y = 0, z = 0;  // top-left corner, local units
        float width = 0;
        float height = 0;
        float tallest = 0;   // the tallest character's size
        float baseline = 0;  // below the line's top
        std::vector<Glyph> glyphs;
        std::vector<Asset> assets;
        std::vector<Wire> wires;
        std::vector<Link> links;
    };

    std::string text;
    std::shared_ptr<const engine::Font> font;  // null: the default face
    int fontSize = 28;
    float lineHeght = 40;
    float lineSpacing = 0;
    float offCharX = 8;
    bool isSelfAdaptOffCharX = false;
    float maxOffCharX = 8;
    int maxChars = 1000;
    bool isAutoAdaptiveWidthHeight = false;
    bool isCustomWidthToNewLine = false;
    float customWidthToNewLine = 100;
    bool isNeedOutLine = false;
    engine::Color outLineColor = engine::Color::black;
    engine::Color color = engine::Color::black;
    engine::HorizontalWrapMode horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    engine::VerticalWrapMode verticalOverflow = engine::VerticalWrapMode::Truncate;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    bool enableRichText = true;
    std::function<void(const std::string&)> onLinkClick;
    engine::Ref<UIMod> m_uiMod;

    void SetText(std::string value);
    // Lays the text out again now (the mesh follows at the next rebuild).
    void Layout();

    const std::vector<Line>& lines() const { return _lines; }
    float preferredWidth() const { return _preferredWidth; }
    float preferredHeight() const { return _preferredHeight; }
    const std::u32string& parsedText() const { return _parsedText; }
    const std::vector<int>& mask() const { return _mask; }
    // The link argument at a point in local units; empty when none.
    const Link* LinkAt(const engine::Vector2& local) const;

    const engine::Font* glyphFace() const override { return &face(); }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData&) override { _dragging = true; }
    void OnEndDrag(engine::PointerEventData&) override { _dragging = false; }

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    const engine::Font& face() const;

  private:
    struct State;
    void LoadAssets();
    void PlaceAssetObjects();
    engine::SceneObject* MakeAssetObject(const Asset& asset);
    // The event's camera, else the UI camera of the scene.
    engine::Camera* EventCamera(const engine::PointerEventData& data) const;
    void Align();

    std::vector<Line> _lines;
    std::map<std::string, Asset> _assetMap;
    std::vector<int> _mask;
    std::map<int, std::string> _param;
    std::map<std::string, int> _preload;
    std::u32string _parsedText;
    float _preferredWidth = 0;
    float _preferredHeight = 0;
    bool _dragging = false;
    bool _assetsDirty = false;
    std::vector<engine::Ref<engine::SceneObject>> _assetObjects;
};

}  // namespace client
