#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// Where pixels go: nowhere (no GL context at all), an offscreen EGL
// context, or a desktop window.
enum class RenderMode { Off, Headless, Window };

// The host's command line. Later features extend this contract; the names stay.
struct Options {
    std::string packageDir;
    std::string dataDir;
    std::string appDataDir;  // default: <package>/assets
    std::string deviceFile;
    std::string sdkProfile;  // answers of the publisher SDK stand-in
    int frames = -1;         // -1: run until quit
    bool simulated = false;
    double frameTime = 1.0 / 60.0;
    double fixedStep = 0.02;
    std::string scene = "Game";
    std::string inputScript;     // clicks played as a player would (engine/input/InputScript.h)
    std::string audio = "null";  // null, wav:FILE or device[:NAME] (engine/audio/AudioOutput.h)
    bool help = false;
    std::optional<RenderMode> render;  // unset: headless when a screenshot asks for pixels
    std::string screenshot;            // PNG of the screen
    int screenshotFrame = -1;          // after that many frames; -1: the last frame
};

// --render as given, else headless when a screenshot (on the command line or
// in the input script) needs pixels, else off.
RenderMode EffectiveRenderMode(const Options& options, bool scriptTakesScreenshots);

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
