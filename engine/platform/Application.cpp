/*
 * Keeps the application's process-wide state behind static functions. Getters and setters pass a
 * small lambda to Locked, which runs it on the one Settings object under its lock. The Raise
 * functions store the new state first and call the listeners after the lock is released. The path
 * getters bypass the settings and ask Directories.
 */
#include "engine/platform/Application.h"

#include "engine/base/Listeners.h"
#include "engine/base/LockedState.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Directories.h"

namespace engine {

struct Application::Settings {
    // Set by Quit as a request; isQuitting changes separately, when RaiseQuitting runs.
    bool quitRequested = false;
    int exitCode = 0;
    bool isQuitting = false;
    bool runInBackground = false;
    bool isFocused = true;
    bool isPaused = false;
    int sleepTimeout = Application::SystemSetting;
    std::string version = "1.0.0";
    std::string platform;
    int platformCode = 0;
    NetworkReachability internetReachability = NetworkReachability::NotReachable;
    SystemLanguage systemLanguage = SystemLanguage::Unknown;

    // Takes only what the device reports. Quit state, focus, timeout and version are left alone,
    // so Init does not undo an earlier SetVersion.
    void TakeFacts(const DeviceProfile& profile) {
        platform = profile.platform;
        platformCode = profile.platformCode;
        internetReachability = profile.internetReachability;
        systemLanguage = profile.systemLanguage;
    }
    // Goes through a default profile, whose values replace the initialisers of the four device
    // fields above.
    static Settings Defaults() {
        Settings settings;
        settings.TakeFacts(DeviceProfile{});
        return settings;
    }
};

// The lock covers the settings alone; the listener lists stand outside it.
struct Application::State {
    // Quit and reachability may be set from worker threads.
    LockedState<Settings> settings{Settings::Defaults()};
    Listeners<bool> focusChanged;
    Listeners<bool> pauseChanged;
    Listeners<> quitting;
};

Application::State& Application::state() {
    // Built on the first call. C++ guarantees that one thread initialises it while others wait, so
    // a worker may come first.
    static State instance;
    return instance;
}

// The plain auto return type yields a value, so getters hand out copies and no reference to
// guarded data escapes. Being deduced, it also needs this definition ahead of its uses.
template <typename F>
auto Application::Locked(F&& f) {
    return state().settings.With(std::forward<F>(f));
}

void Application::Init(const DeviceProfile& profile) {
    Locked([&](Settings& s) { s.TakeFacts(profile); });
}

void Application::Reset() {
    // Also drops a pending quit request and its exit code.
    Locked([](Settings& s) { s = Settings::Defaults(); });
}

void Application::Quit(int exitCode) {
    // Both fields change under one lock, so whoever sees the request then reads its code, or that
    // of a later call.
    Locked([&](Settings& s) {
        s.quitRequested = true;
        s.exitCode = exitCode;
    });
}

bool Application::quitRequested() {
    return Locked([&](Settings& s) { return s.quitRequested; });
}
int Application::exitCode() {
    return Locked([&](Settings& s) { return s.exitCode; });
}
bool Application::isQuitting() {
    return Locked([&](Settings& s) { return s.isQuitting; });
}
bool Application::runInBackground() {
    return Locked([&](Settings& s) { return s.runInBackground; });
}
void Application::SetRunInBackground(bool run) {
    Locked([&](Settings& s) { s.runInBackground = run; });
}
bool Application::isFocused() {
    return Locked([&](Settings& s) { return s.isFocused; });
}
bool Application::isPaused() {
    return Locked([&](Settings& s) { return s.isPaused; });
}
int Application::sleepTimeout() {
    return Locked([&](Settings& s) { return s.sleepTimeout; });
}
void Application::SetSleepTimeout(int timeout) {
    Locked([&](Settings& s) { s.sleepTimeout = timeout; });
}
std::string Application::platform() {
    return Locked([&](Settings& s) { return s.platform; });
}
int Application::platformCode() {
    return Locked([&](Settings& s) { return s.platformCode; });
}
bool Application::isMobilePlatform() {
    // Works on a copy, so the comparisons run outside the lock. The names must match exactly,
    // including case.
    const auto name = platform();
    return name == "Android" || name == "iOS";
}
std::string Application::version() {
    return Locked([&](Settings& s) { return s.version; });
}
void Application::SetVersion(std::string version) {
    Locked([&](Settings& s) { s.version = std::move(version); });
}
NetworkReachability Application::internetReachability() {
    return Locked([&](Settings& s) { return s.internetReachability; });
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    Locked([&](Settings& s) { s.internetReachability = reachability; });
}
SystemLanguage Application::systemLanguage() {
    return Locked([&](Settings& s) { return s.systemLanguage; });
}

std::string Application::persistentDataPath() {
    // Asked anew on each call and not kept in Settings, so no lock is taken here.
    return Directories::privateDataDir();
}
std::string Application::streamingAssetsPath() {
    return Directories::packageAssetDir();
}
std::string Application::dataPath() {
    return Directories::applicationDataDir();
}

void Application::RaiseFocusChanged(bool focused) {
    Locked([&](Settings& s) { s.isFocused = focused; });
    // Runs outside the lock, so a listener may call isFocused() or a setter without waiting on its
    // own thread. There is no check for an unchanged value: raising true twice notifies twice.
    state().focusChanged.Raise(focused);
}

void Application::RaisePauseChanged(bool paused) {
    Locked([&](Settings& s) { s.isPaused = paused; });
    state().pauseChanged.Raise(paused);
}

void Application::RaiseQuitting() {
    // Stays set until Reset.
    Locked([](Settings& s) { s.isQuitting = true; });
    state().quitting.Raise();
}

Subscription Application::OnFocusChanged(std::function<void(bool)> listener) {
    return state().focusChanged.Subscribe(std::move(listener));
}

Subscription Application::OnPauseChanged(std::function<void(bool)> listener) {
    // No current value is passed along, so a listener that needs the present state reads
    // isPaused() itself.
    return state().pauseChanged.Subscribe(std::move(listener));
}

Subscription Application::OnQuitting(std::function<void()> listener) {
    return state().quitting.Subscribe(std::move(listener));
}

}  // namespace engine
