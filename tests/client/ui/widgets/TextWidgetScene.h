#pragma once

#include <string>
#include <vector>

#include "client/ui/widgets/UIText.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestScene.h"

namespace client::testing {

// A canvas with one UIText in the built-in face (size 20: 10 units per
// character, glyph boxes from -4 to 16 around the baseline).
class TextWidgetScene : public engine::test::UiTestScene {
  protected:
    TextWidgetScene() {
        canvas = engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        textObject = MakeRect("label", canvas->sceneObject(), {400, 100})->sceneObject();
        text = textObject->AddComponent<UIText>();
        text->fontIndex.clear();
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
