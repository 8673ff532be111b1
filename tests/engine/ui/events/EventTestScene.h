#pragma once

#include <string>
#include <vector>

#include "../UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::test {

// A 1600 x 900 screen whose canvas units are pixels, with the canvas
// origin at the screen's centre, an event system, and a finger and a mouse
// driven through the real input queues, one Player frame per step.
class EventTestScene : public UiTestScene {
  protected:
    static constexpr Vector2 kCentre{800, 450};

    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        UseScreen(1600, 900);
        canvas = SceneObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        events = SceneObject::Create("events")->AddComponent<EventSystem>();
    }

    static Image* MakeImage(const std::string& name, SceneObject* parent, Vector2 size,
                            Vector2 position = {}) {
        RectNode* r = MakeRect(name, parent, size);
        r->SetAnchoredPosition(position);
        return r->sceneObject()->AddComponent<Image>();
    }

    // Finger 0 at canvas points.
    void Down(Vector2 p) {
        Input::QueueTouchBegin(0, p + kCentre);
        player.Frame();
    }
    void Move(Vector2 p) {
        Input::QueueTouchMove(0, p + kCentre);
        player.Frame();
    }
    void Up(Vector2 p) {
        Input::QueueTouchEnd(0, p + kCentre);
        player.Frame();
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
};

}  // namespace engine::test
