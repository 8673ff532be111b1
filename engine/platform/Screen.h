#pragma once

#include <functional>

#include "engine/base/Subscription.h"
#include "engine/math/Rect.h"
#include "engine/platform/ScreenOrientation.h"

namespace engine {

struct DeviceProfile;

// The display. Requests for a new size, safe area or orientation (from the
// host, tests or scripts, on any thread) wait until the frame loop calls
// ApplyPendingChanges at the start of the next frame, so one frame always
// sees one consistent screen.
class Screen {
  public:
    // Takes size, safe area and dpi at once; orientation LandscapeLeft.
    static void Init(const DeviceProfile& profile);
    // Init with a default profile, nothing pending, auto-rotation flags on.
    // Listeners stay: they belong to their subscriptions.
    static void Reset();

    static int width();
    static int height();
    static Rect safeArea();  // pixels, origin bottom left
    static float dpi();
    static ScreenOrientation orientation();
    static bool fullScreen();

    static void SetResolution(int width, int height, bool fullScreen = true);
    static void SetSafeArea(const Rect& area);
    static void SetOrientation(ScreenOrientation orientation);

    // Applies what was requested since the last call; true when size, safe
    // area or orientation changed, and then the listeners have run. A new size
    // without a new safe area scales the safe area with the screen.
    static bool ApplyPendingChanges();
    static Subscription OnChanged(std::function<void()> listener);

    // Which orientations AutoRotation may turn to; recorded for the scripts,
    // the desktop has no sensor that would rotate it.
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);

  private:
    struct Facts;
    struct State;
    static State& state();
    // Runs f on the facts under their lock.
    template <typename F>
    static auto Locked(F&& f);
};

}  // namespace engine
