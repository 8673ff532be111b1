/*
 * Tests how queued keyboard, mouse, text and device events become the state that a frame sees.
 * Queue calls leave the readable state alone until BeginFrame takes them in, and the getters then
 * describe that frame. Input is static state shared by the whole process, so the fixture resets it
 * before and after a test to keep leftovers from reaching the next one.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

class KeyInputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(KeyInputTest, KeyDownLastsExactlyTheFrameAfterItWasQueued) {
    Input::QueueKeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));

    Input::QueueKeyDown(KeyCode::Escape);  // auto-repeat while held
    Input::BeginFrame();
    // The key was already held, so the repeated press is not a new edge: the down flags stay false
    // while the held flags stay true.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());

    Input::QueueKeyUp(KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    // Like the down flag, the up flag lasts one frame and clears without a further event.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(KeyInputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::QueueKeyDown(KeyCode::Space);
    Input::QueueKeyUp(KeyCode::Space);
    Input::QueueMouseDown(1);
    Input::QueueMouseUp(1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The release is held back one frame, so code polling once per frame sees both edges of a
    // quick tap, one after the other.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(KeyInputTest, PerFrameValuesResetWhileLastValuesStay) {
    Input::QueueText("ab");
    Input::QueueText("c");
    Input::QueueMouseScroll({0, 1});
    Input::QueueMouseScroll({0, 2});
    Input::QueueMouseMove({300, 200});
    Input::QueueAcceleration({0.5f, 0, -0.5f});
    Input::QueueDeviceOrientation(DeviceOrientation::LandscapeRight);
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "abc");
    // Scroll steps queued before the same frame add up, 1 + 2 = 3, just as the text pieces join.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
    EXPECT_EQ(Input::acceleration(), Vector3(0.5f, 0, -0.5f));
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeRight);

    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeRight);
}

TEST_F(KeyInputTest, KeyNamesRoundTrip) {
    for (const auto key : {KeyCode::Escape, KeyCode::A, KeyCode::Z, KeyCode::Alpha0, KeyCode::F12,
                           KeyCode::LeftArrow, KeyCode::Backspace}) {
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // An unknown name gives a result that tests false instead of some default key.
    EXPECT_FALSE(KeyCodeFromName("Hyper"));
}

}  // namespace
}  // namespace engine
