/*
 * Checks the component that limits screen rotation to landscape and records in a static number
 * which landscape side is in use. Adding it to an object is enough to apply the rotation settings
 * and to move the object to the persistent scene; the side is followed frame by frame.
 */
#include "client/startup/ScreenMonitor.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

class ScreenMonitorTest : public StartupFixture {};

TEST_F(ScreenMonitorTest, AllowsLandscapeOnlyAndFollowsTheLandscapeSide) {
    engine::SceneObject::Create("monitor")->AddComponent<ScreenMonitor>();
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeRight());
    EXPECT_FALSE(engine::Screen::autorotateToPortrait());
    EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown());
    EXPECT_NE(player.scenes().persistentScene().FindObject("monitor"), nullptr);

    // Starts from 1 so that the first step to 2 is a visible change.
    ScreenMonitor::currOri = 1;
    // Orientations other than the two landscape sides keep the last value: 2 stays through
    // Portrait and FaceUp until LandscapeLeft gives 1.
    const std::vector<std::pair<engine::DeviceOrientation, int>> steps{
        {engine::DeviceOrientation::LandscapeRight, 2},
        {engine::DeviceOrientation::Portrait, 2},
        {engine::DeviceOrientation::FaceUp, 2},
        {engine::DeviceOrientation::LandscapeLeft, 1},
        {engine::DeviceOrientation::Unknown, 1},
    };
    for (const auto& [orientation, expected] : steps) {
        // A queued orientation takes effect with the next frame, so each step needs one.
        engine::Input::QueueDeviceOrientation(orientation);
        player.Frame();
        EXPECT_EQ(ScreenMonitor::currOri, expected) << int(orientation);
    }
}

}  // namespace
}  // namespace client::testing
