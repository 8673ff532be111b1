#include "engine/platform/Screen.h"

#include <optional>
#include <utility>

#include "engine/base/Listeners.h"
#include "engine/base/LockedState.h"
#include "engine/platform/DeviceProfile.h"

namespace engine {

namespace {

struct Display {
    int width = 0;
    int height = 0;
    Rect safeArea;
    float dpi = 0;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = true;
    bool operator==(const Display&) const = default;
};

// An unset field leaves that part of the display alone. Repeated requests overwrite each other, so
// the last one before the apply wins.
struct Pending {
    std::optional<std::pair<int, int>> size;
    std::optional<bool> fullScreen;
    std::optional<Rect> safeArea;
    std::optional<ScreenOrientation> orientation;
};

struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

Display FromProfile(const DeviceProfile& profile) {
    const auto& area = profile.safeArea;
    return Display{profile.screenWidth,
                   profile.screenHeight,
                   Rect(area.x, area.y, area.width, area.height),
                   profile.dpi,
                   ScreenOrientation::LandscapeLeft,
                   true};
}

// Each axis scales on its own. Going from 2400x1080 to 1200x540 halves both, so an area of (80, 0,
// 2240, 1080) becomes (40, 0, 1120, 540). The old width and height are divisors and must not be
// zero.
Rect Scaled(const Rect& area, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    const float sx = static_cast<float>(newWidth) / static_cast<float>(oldWidth);
    const float sy = static_cast<float>(newHeight) / static_cast<float>(oldHeight);
    return Rect(area.x * sx, area.y * sy, area.width * sx, area.height * sy);
}

}  // namespace

struct Screen::Facts {
    Display display = FromProfile(DeviceProfile{});
    Pending pending;
    AutoRotation autoRotation;
};

struct Screen::State {
    LockedState<Facts> facts;
    Listeners<> changed;
};

Screen::State& Screen::state() {
    static State instance;
    return instance;
}

template <typename F>
auto Screen::Locked(F&& f) {
    return state().facts.With(std::forward<F>(f));
}

void Screen::Init(const DeviceProfile& profile) {
    Locked([&](Facts& s) {
        s.display = FromProfile(profile);
        s.pending = {};
    });
}

void Screen::Reset() {
    Init(DeviceProfile{});
    Locked([](Facts& s) { s.autoRotation = {}; });
}

int Screen::width() {
    return Locked([](Facts& s) { return s.display.width; });
}

int Screen::height() {
    return Locked([](Facts& s) { return s.display.height; });
}

Rect Screen::safeArea() {
    return Locked([](Facts& s) { return s.display.safeArea; });
}

float Screen::dpi() {
    return Locked([](Facts& s) { return s.display.dpi; });
}

ScreenOrientation Screen::orientation() {
    return Locked([](Facts& s) { return s.display.orientation; });
}

bool Screen::fullScreen() {
    return Locked([](Facts& s) { return s.display.fullScreen; });
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    Locked([&](Facts& s) {
        s.pending.size = std::pair{width, height};
        s.pending.fullScreen = fullScreen;
    });
}

void Screen::SetSafeArea(const Rect& area) {
    Locked([&](Facts& s) { s.pending.safeArea = area; });
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    Locked([&](Facts& s) { s.pending.orientation = orientation; });
}

bool Screen::ApplyPendingChanges() {
    const bool changed = Locked([](Facts& s) {
        const Pending pending = std::exchange(s.pending, {});
        Display next = s.display;
        if (pending.size) {
            const auto [newWidth, newHeight] = *pending.size;
            next.safeArea = Scaled(next.safeArea, next.width, next.height, newWidth, newHeight);
            next.width = newWidth;
            next.height = newHeight;
        }
        if (pending.fullScreen) next.fullScreen = *pending.fullScreen;
        if (pending.safeArea) next.safeArea = *pending.safeArea;
        if (pending.orientation) next.orientation = *pending.orientation;
        // Full-screen mode alone is not a change listeners need to refit for.
        const bool differs = next.width != s.display.width || next.height != s.display.height ||
                             next.safeArea != s.display.safeArea ||
                             next.orientation != s.display.orientation;
        s.display = next;
        return differs;
    });
    if (!changed) return false;
    state().changed.Raise();
    return true;
}

Subscription Screen::OnChanged(std::function<void()> listener) {
    return state().changed.Subscribe(std::move(listener));
}

bool Screen::autorotateToPortrait() {
    return Locked([](Facts& s) { return s.autoRotation.portrait; });
}
void Screen::SetAutorotateToPortrait(bool allowed) {
    Locked([&](Facts& s) { s.autoRotation.portrait = allowed; });
}
bool Screen::autorotateToPortraitUpsideDown() {
    return Locked([](Facts& s) { return s.autoRotation.portraitUpsideDown; });
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    Locked([&](Facts& s) { s.autoRotation.portraitUpsideDown = allowed; });
}
bool Screen::autorotateToLandscapeLeft() {
    return Locked([](Facts& s) { return s.autoRotation.landscapeLeft; });
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    Locked([&](Facts& s) { s.autoRotation.landscapeLeft = allowed; });
}
bool Screen::autorotateToLandscapeRight() {
    return Locked([](Facts& s) { return s.autoRotation.landscapeRight; });
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    Locked([&](Facts& s) { s.autoRotation.landscapeRight = allowed; });
}

}  // namespace engine
