#pragma once

#include <string>
#include <vector>

#include "client/ui/widgets/UIText.h"
#include "engine/core/Player.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/text/BuiltinFont.h"
#include "tests/engine/ui/UiTestScene.h"

namespace client::testing {

// A canvas with one UIText with the built-in face set (size 20: 10 units per
// character, glyph boxes from -4 to 16 around the baseline). Frames of 1/64 s,
// one physics step each.
class TextWidgetScene : public ::testing::Test {
  protected:
    engine::Player player{engine::PlayerOptions{
        .clock = engine::ClockMode::Simulated, .frameTime = 1.0 / 64, .fixedStep = 1.0 / 64}};

    static engine::RectNode* MakeRect(const std::string& name, engine::SceneObject* parent,
                                      engine::Vector2 size) {
        engine::SceneObject* o =
            engine::SceneObject::CreateWithNode<engine::RectNode>(name, parent);
        auto* r = o->nodeAs<engine::RectNode>();
        r->SetSizeDelta(size);
        return r;
    }

    TextWidgetScene() {
        engine::Screen::SetResolution(1600, 900);
        engine::Screen::ApplyPendingChanges();
        canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        textObject = MakeRect("label", canvas->sceneObject(), {400, 100})->sceneObject();
        text = textObject->AddComponent<UIText>();
        text->fontIndex.clear();
        text->SetFont(engine::BuiltinFont::Default());  // the label rebuilds its mesh with a font
        text->SetFontSize(20);
    }

    std::vector<engine::UIVertex> Stream(const std::string& s) {
        text->SetBase(s);
        text->Rebuild();
        return text->mesh().GetUIVertexStream();
    }
    // The left edge of each character's quad in a six-per-character stream.
    static std::vector<float> Lefts(const std::vector<engine::UIVertex>& stream) {
        std::vector<float> out;
        for (size_t i = 0; i + 6 <= stream.size(); i += 6) out.push_back(stream[i].position.x);
        return out;
    }

    engine::Canvas* canvas = nullptr;
    engine::SceneObject* textObject = nullptr;
    UIText* text = nullptr;
};

}  // namespace client::testing
