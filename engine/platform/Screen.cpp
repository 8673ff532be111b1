#include "engine/platform/Screen.h"

#include <mutex>
#include <optional>
#include <utility>

#include "engine/base/Listeners.h"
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

Rect Scaled(const Rect& area, int oldWidth, int oldHeight, int newWidth, int newHeight) {
    const float sx = static_cast<float>(newWidth) / static_cast<float>(oldWidth);
    const float sy = static_cast<float>(newHeight) / static_cast<float>(oldHeight);
    return Rect(area.x * sx, area.y * sy, area.width * sx, area.height * sy);
}

}  // namespace

struct Screen::State {
    std::mutex mutex;
    Display display = FromProfile(DeviceProfile{});
    Pending pending;
    AutoRotation autoRotation;
    Listeners<> changed;
};

Screen::State& Screen::state() {
    static State instance;
    return instance;
}

template <typename F>
auto Screen::Locked(F&& f) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return f(s);
}

void Screen::Init(const DeviceProfile& profile) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.display = FromProfile(profile);
    s.pending = {};
}

void Screen::Reset() {
    Init(DeviceProfile{});
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.autoRotation = {};
}

int Screen::width() {
    return Locked([](State& s) { return s.display.width; });
}

int Screen::height() {
    return Locked([](State& s) { return s.display.height; });
}

Rect Screen::safeArea() {
    return Locked([](State& s) { return s.display.safeArea; });
}

float Screen::dpi() {
    return Locked([](State& s) { return s.display.dpi; });
}

ScreenOrientation Screen::orientation() {
    return Locked([](State& s) { return s.display.orientation; });
}

bool Screen::fullScreen() {
    return Locked([](State& s) { return s.display.fullScreen; });
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.pending.size = std::pair{width, height};
    s.pending.fullScreen = fullScreen;
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.pending.safeArea = area;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.pending.orientation = orientation;
}

bool Screen::ApplyPendingChanges() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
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
        const bool changed = next.width != s.display.width || next.height != s.display.height ||
                             next.safeArea != s.display.safeArea ||
                             next.orientation != s.display.orientation;
        s.display = next;
        if (!changed) return false;
    }
    s.changed.Raise();
    return true;
}

Subscription Screen::OnChanged(std::function<void()> listener) {
    return state().changed.Subscribe(std::move(listener));
}

bool Screen::autorotateToPortrait() {
    return Locked([](State& s) { return s.autoRotation.portrait; });
}
void Screen::SetAutorotateToPortrait(bool allowed) {
    Locked([&](State& s) { s.autoRotation.portrait = allowed; });
}
bool Screen::autorotateToPortraitUpsideDown() {
    return Locked([](State& s) { return s.autoRotation.portraitUpsideDown; });
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    Locked([&](State& s) { s.autoRotation.portraitUpsideDown = allowed; });
}
bool Screen::autorotateToLandscapeLeft() {
    return Locked([](State& s) { return s.autoRotation.landscapeLeft; });
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    Locked([&](State& s) { s.autoRotation.landscapeLeft = allowed; });
}
bool Screen::autorotateToLandscapeRight() {
    return Locked([](State& s) { return s.autoRotation.landscapeRight; });
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    Locked([&](State& s) { s.autoRotation.landscapeRight = allowed; });
}

}  // namespace engine
