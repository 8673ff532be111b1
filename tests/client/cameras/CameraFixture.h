/*
 * Gives the camera tests a running engine, a camera on a screen of known size and touch helpers.
 * Begin, MoveTo and End each queue one touch event and run a frame straight away, so the result
 * can be read from position() as soon as they return. For fingers that must move in the same
 * frame, a test queues the events itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace client::testing {

// A Player on a 1000 x 500 screen with an orthographic camera at (0, 0, -10)
// of view size 5: 50 pixels per world unit, the screen centre on the camera.
class CameraFixture : public ::testing::Test {
  protected:
    CameraFixture() {
        engine::Screen::SetResolution(1000, 500);
        engine::Screen::ApplyPendingChanges();
        object = engine::SceneObject::Create("cam");
        object->node()->SetPosition({0, 0, -10});
        cam = object->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5);
    }
    // Input is static and outlives the player, so a finger left down would carry over into the
    // next test.
    ~CameraFixture() override { engine::Input::Reset(); }

    void Begin(int finger, engine::Vector2 at) {
        engine::Input::QueueTouchBegin(finger, at);
        player.Frame();
    }
    void MoveTo(int finger, engine::Vector2 at) {
        engine::Input::QueueTouchMove(finger, at);
        player.Frame();
    }
    void End(int finger, engine::Vector2 at) {
        engine::Input::QueueTouchEnd(finger, at);
        player.Frame();
    }
    engine::Vector3 position() const { return object->node()->position(); }

    // As a member it is built before the constructor body, which needs it to create objects.
    engine::Player player;
    engine::SceneObject* object = nullptr;
    engine::Camera* cam = nullptr;
};

}  // namespace client::testing
