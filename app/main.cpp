/*
 * Starts the game client, runs its frame loop and turns the outcome into an exit code. The command
 * line, the directories, the device profile and the input script are checked first, so a mistake
 * there ends the program before a player or an audio output exists. Then the player, the platform
 * state, the scenes and, if wanted, the renderer are set up in that order, since later steps read
 * what earlier ones set. Each frame pumps window events, advances the player and sleeps until the
 * next one is due.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/DefaultFont.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Rendering.h"
#include "app/WindowEvents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/automation/InputScriptRunner.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DesktopCrashReporter.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Directories.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/Module.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

namespace {

// Returns the exit code so that callers can report and leave in one statement; 2 marks a run that
// could not start.
int Fail(const std::string& message) {
    std::fprintf(stderr, "game-client: %s\n", message.c_str());
    return 2;
}

// Runs frames until --frames or Application.Quit; the Player (and with it every
// scene object) is gone before the exit code is read, so a quit asked for in a
// clean-up callback still counts.
int Run(const app::Options& options, const engine::DeviceProfile& profile,
        std::optional<engine::InputScript> input) {
    {
        engine::PlayerOptions playerOptions;
        playerOptions.clock =
            options.simulated ? engine::ClockMode::Simulated : engine::ClockMode::Real;
        playerOptions.frameTime = options.frameTime;
        playerOptions.fixedStep = options.fixedStep;
        engine::Player player(playerOptions);
        std::string audioError;
        auto audio = engine::OpenAudioOutput(options.audio, options.simulated, audioError);
        if (!audio) return Fail(audioError);
        player.System<engine::AudioMixer>().SetOutput(std::move(audio));

        // Set before the crash reporter is installed, whose file paths are built from the private
        // data directory.
        engine::Directories::Set(options.packageDir, options.dataDir);
        engine::Directories::SetApplicationDataDir(options.appDataDir);
        // The result is ignored on purpose of the fallback: without a package font, texts keep the
        // built-in face.
        app::UsePackageFont(options.packageDir);
        // Must precede StartRendering, which reads the screen's width and height to size its
        // renderer.
        engine::Screen::Init(profile);
        engine::SystemInfo::Init(profile);
        engine::Application::Init(profile);
        // The crash reports of a run stay in its data directory, crash records in its log folder.
        engine::CrashReporter::Install(std::make_shared<engine::DesktopCrashReporter>(
            engine::Directories::privateDataDir() + "/CrashReports.txt",
            engine::Directories::privateDataDir() + "/Log"));

        if (!options.sdkProfile.empty()) {
            std::string error;
            auto bridge = engine::DesktopNativeBridge::Load(options.sdkProfile, error);
            if (!bridge) return Fail(error);
            engine::NativeBridge::Install(std::move(bridge));
        }

        // Scenes are registered from the installed modules, so swapping these two calls would
        // leave the name lookup below without them.
        app::InstallHostModules();
        engine::reflect::BuildScenes(player.scenes());
        if (!player.scenes().HasScene(options.scene)) {
            return Fail("no scene named \"" + options.scene + "\"");
        }
        try {
            player.scenes().LoadSceneNow(options.scene);
        } catch (const std::exception& e) {
            return Fail("scene \"" + options.scene + "\" failed to build: " + e.what());
        }
        // Made before the input script's runner, so a frame is drawn before its step.
        std::unique_ptr<engine::RenderSystem> rendering;
        engine::SdlWindowContext* window = nullptr;
        // Asks the script about screenshots now, because the script is moved into its runner
        // further down.
        const auto renderMode =
            app::EffectiveRenderMode(options, input && input->TakesScreenshots());
        if (renderMode != app::RenderMode::Off) {
            std::string error;
            rendering = app::StartRendering(player, renderMode, window, error);
            if (!rendering) return Fail(error);
        }
        std::optional<engine::InputScriptRunner> playerInput;
        if (input) {
            // Declared after the renderer and therefore destroyed before it, so the writer's
            // reference to rendering stays valid for as long as the runner lives.
            playerInput.emplace(player, std::move(*input));
            if (rendering) {
                playerInput->SetScreenshotWriter([&](const std::string& file, std::string& error) {
                    return rendering->WriteScreenshot(file, error);
                });
            }
        }

        bool screenshotTaken = false;
        // A negative count runs until a quit is requested; a count of 0 skips the loop.
        for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            if (window) app::PumpWindowEvents(*window);
            // Catches a window closed during the pump, so no further frame is run for it.
            if (engine::Application::quitRequested()) break;
            player.Frame();
            // frame counts from 0 and the option from 1: "@3" is written when frame is 2, right
            // after the third call to Frame.
            if (rendering && frame + 1 == options.screenshotFrame) {
                app::WriteScreenshot(*rendering, options.screenshot);
                screenshotTaken = true;
            }
            // A quit requested inside the frame leaves here without sleeping first.
            if (engine::Application::quitRequested()) break;
            if (double wait = player.SecondsUntilNextFrame(); wait > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        // Without a chosen frame the picture is taken now, of the last frame drawn. With one,
        // getting here means the loop ended too early, for example "@50" with "--frames 10", and
        // that is logged.
        if (rendering && !options.screenshot.empty() && !screenshotTaken) {
            if (options.screenshotFrame < 0) {
                app::WriteScreenshot(*rendering, options.screenshot);
            } else {
                engine::Console::Error("game-client: screenshot: the run ended before frame " +
                                       std::to_string(options.screenshotFrame));
            }
        }
        // Raised while the player and its scene objects still exist; they are destroyed at the end
        // of this block.
        engine::Application::RaiseQuitting();
        engine::Console::Info("game-client: stopped after " +
                              std::to_string(engine::Time::frameCount()) + " frames");
    }
    // By now the player and its texts are gone, so the package face can be let go.
    engine::Text::SetDefaultFont(nullptr);
    // A loop that merely ran out of frames ends with 0; the requested code counts only if a quit
    // was asked for.
    return engine::Application::quitRequested() ? engine::Application::exitCode() : 0;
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
    std::error_code ec;
    if (!std::filesystem::is_directory(options.packageDir, ec)) {
        return Fail("package directory \"" + options.packageDir + "\" does not exist");
    }
    // The error is not read here; the directory test that follows decides, and it also accepts a
    // directory that was there before.
    std::filesystem::create_directories(options.dataDir, ec);
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        return Fail("data directory \"" + options.dataDir + "\" cannot be created");
    }

    // Keeps its built-in defaults when no device file is given.
    engine::DeviceProfile profile;
    if (!options.deviceFile.empty()) {
        auto loaded = engine::DeviceProfile::Load(options.deviceFile);
        if (!loaded.profile) return Fail(loaded.error);
        profile = *loaded.profile;
    }
    std::optional<engine::InputScript> input;
    if (!options.inputScript.empty()) {
        auto loaded = engine::InputScript::Load(options.inputScript);
        if (!loaded.script) return Fail(loaded.error);
        input = std::move(loaded.script);
    }
    return Run(options, profile, std::move(input));
}
