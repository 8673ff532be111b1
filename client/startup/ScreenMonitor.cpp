/*
 * Limits the screen to the two landscape sides and keeps currOri at the side last seen. Creation
 * sets up the rotation and makes the object persistent when there is a current player; updates
 * then poll the device.
 */
#include "client/startup/ScreenMonitor.h"

#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace client {

void ScreenMonitor::OnCreate() {
    // The permitted sides are set before automatic rotation is switched on, so it starts with
    // portrait already excluded.
    engine::Screen::SetAutorotateToLandscapeLeft(true);
    engine::Screen::SetAutorotateToLandscapeRight(true);
    engine::Screen::SetAutorotateToPortrait(false);
    engine::Screen::SetAutorotateToPortraitUpsideDown(false);
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    if (engine::Player* player = engine::Player::Current()) {
        player->scenes().DontDestroyOnLoad(sceneObject());
    }
}

void ScreenMonitor::OnUpdate() {
    switch (engine::Input::deviceOrientation()) {
        case engine::DeviceOrientation::LandscapeLeft:
            currOri = 1;
            break;
        case engine::DeviceOrientation::LandscapeRight:
            currOri = 2;
            break;
        default:  // portrait, face up or down, unknown: keep the last landscape side
            break;
    }
}

}  // namespace client
