#pragma once

#include <functional>
#include <string>

#include "engine/base/Subscription.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

struct DeviceProfile;

// The running application as the scripts see it. The host raises the
// focus, pause and quitting notifications on the main thread; listeners run
// inside the Raise call.
class Application {
  public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static void Init(const DeviceProfile& profile);
    // Restores the defaults of a default profile. Listeners stay: they belong
    // to their subscriptions.
    static void Reset();

    // Records the request; the host's loop stops after the current frame and
    // exits with the code. A later call replaces the code.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    // True once the host has raised the quitting notification.
    static bool isQuitting();

    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static bool isFocused();
    static bool isPaused();

    // Seconds, or NeverSleep / SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static std::string platform();
    static int platformCode();
    static bool isMobilePlatform();
    static std::string version();
    static void SetVersion(std::string version);

    static std::string persistentDataPath();   // the private data directory
    static std::string streamingAssetsPath();  // the package asset directory
    static std::string dataPath();             // the application data directory

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static SystemLanguage systemLanguage();

    // The host and tests raise these; state changes before listeners run.
    static void RaiseFocusChanged(bool focused);
    static void RaisePauseChanged(bool paused);
    static void RaiseQuitting();

    static Subscription OnFocusChanged(std::function<void(bool)> listener);
    static Subscription OnPauseChanged(std::function<void(bool)> listener);
    static Subscription OnQuitting(std::function<void()> listener);

  private:
    struct State;
    static State& state();
    struct Settings;
    // Runs f on the settings under the lock.
    template <typename F>
    static auto Locked(F&& f);
};

}  // namespace engine
