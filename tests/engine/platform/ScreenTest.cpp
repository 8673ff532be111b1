/*
 * Checks the two steps by which Screen changes. Init takes a profile at once, whereas the setters
 * only record a request until ApplyPendingChanges makes it visible, tells the OnChanged listeners
 * and returns whether anything changed. Screen is static state, so the fixture resets it around
 * each test, which gives a start of 2400 by 1080 in LandscapeLeft.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceProfile.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, InitTakesTheProfileAtOnce) {
    DeviceProfile profile;
    profile.screenWidth = 1600;
    profile.screenHeight = 900;
    profile.safeArea = {40, 0, 1520, 900};
    profile.dpi = 320;
    Screen::Init(profile);
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 900);
    EXPECT_EQ(Screen::safeArea(), Rect(40, 0, 1520, 900));
    EXPECT_FLOAT_EQ(Screen::dpi(), 320);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Init leaves nothing pending, so applying straight afterwards reports no change.
    EXPECT_FALSE(Screen::ApplyPendingChanges());
}

TEST_F(ScreenTest, RequestsWaitForApplyPendingChanges) {
    int notified = 0;
    // The subscription has to be kept in a variable, because the listener is dropped when it is
    // destroyed.
    const auto subscription = Screen::OnChanged([&] { ++notified; });

    Screen::SetResolution(1200, 540);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(notified, 0);

    EXPECT_TRUE(Screen::ApplyPendingChanges());
    // Both sides halve, so the default area (80, 0, 2240, 1080) becomes (40, 0, 1120, 540).
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    // The cut-out insets scale with the resolution.
    EXPECT_EQ(Screen::safeArea(), Rect(40, 0, 1120, 540));
    // Two requests were pending, but one apply gives one notification.
    EXPECT_EQ(notified, 1);

    EXPECT_FALSE(Screen::ApplyPendingChanges());
    EXPECT_EQ(notified, 1);
}

TEST_F(ScreenTest, ExplicitSafeAreaWinsAndUnchangedRequestsReportNothing) {
    Screen::SetResolution(1200, 540);
    // Without this request the new resolution would scale the area to (40, 0, 1120, 540), as in
    // the test above.
    Screen::SetSafeArea(Rect(0, 0, 1200, 540));
    EXPECT_TRUE(Screen::ApplyPendingChanges());
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1200, 540));

    int notified = 0;
    const auto subscription = Screen::OnChanged([&] { ++notified; });
    // Both requests repeat the current values, so what counts is a difference from the present
    // state and not that a setter was called.
    Screen::SetResolution(1200, 540);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::ApplyPendingChanges());
    EXPECT_EQ(notified, 0);
}

TEST_F(ScreenTest, ListenerStopsWithItsSubscription) {
    int notified = 0;
    {
        const auto subscription = Screen::OnChanged([&] { ++notified; });
        Screen::SetSafeArea(Rect(10, 0, 2380, 1080));
        Screen::ApplyPendingChanges();
    }
    // This change is applied like the first, but the listener has gone with its scope and the
    // count stays at 1.
    Screen::SetSafeArea(Rect(20, 0, 2360, 1080));
    EXPECT_TRUE(Screen::ApplyPendingChanges());
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace engine
