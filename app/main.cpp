#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "client/startup/StartScenes.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DesktopCrashReporter.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/UiTypes.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "game-client: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Fail(parsed.error);
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }

    engine::DeviceProfile profile;
    if (!options.deviceFile.empty()) {
        auto loaded = engine::DeviceProfile::Load(options.deviceFile);
        if (!loaded.profile) return Fail(loaded.error);
        profile = *loaded.profile;
    }

    engine::PlayerOptions playerOptions;
    playerOptions.clock =
        options.simulated ? engine::ClockMode::Simulated : engine::ClockMode::Real;
    playerOptions.frameTime = options.frameTime;
    playerOptions.fixedStep = options.fixedStep;
    engine::Player player(playerOptions);

    engine::Directories::Set(options.packageDir, options.dataDir);
    engine::Directories::SetApplicationDataDir(options.appDataDir);
    engine::Screen::Init(profile);
    engine::SystemInfo::Init(profile);
    engine::Application::Init(profile);
    // The crash reports of a run stay in its data directory.
    engine::CrashReporter::Install(std::make_shared<engine::DesktopCrashReporter>(
        engine::Directories::privateDataDir() + "/CrashReports.txt"));

    engine::RegisterUiTypes();  // authorable UI components for templates and scenes
    client::RegisterStartScenes(player.scenes());
    if (!player.scenes().LoadSceneNow(options.scene)) {
        return Fail("no scene named \"" + options.scene + "\"");
    }

    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        player.Frame();
        if (engine::Application::quitRequested()) break;
        if (double wait = player.SecondsUntilNextFrame(); wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    engine::Application::RaiseQuitting();
    int code = engine::Application::quitRequested() ? engine::Application::exitCode() : 0;
    engine::Console::Info("game-client: stopped after " +
                          std::to_string(engine::Time::frameCount()) + " frames");
    return code;
}
