/*
 * Turns the command line into an Options value or a one-line error. One loop walks the arguments,
 * checks each value as it is read and stops at the first bad one. Rules that involve several
 * options wait until the loop is done, so the order of the arguments doesn't matter to them. The
 * drawing mode is settled separately, because it also depends on the input script, which is loaded
 * after parsing.
 */
#include "app/Options.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/base/ParseNumber.h"

namespace app {

namespace {

// Leaves out untouched when the text is no int, so a default already stored there survives.
bool ParseInt(const std::string& text, int& out) {
    const auto value = engine::ParseInt<int>(text);
    if (value) out = *value;
    return value.has_value();
}

// stod throws when the text has no number or one out of range, and the catch turns both into
// false. On a false return out may already hold the refused number; the caller then discards the
// whole Options.
bool ParsePositiveSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        // stod stops at the first character it can't use: "0.02s" uses 4 of 5 characters and is
        // refused. It also reads "inf" and "nan", which isfinite keeps out.
        return used == text.size() && std::isfinite(out) && out > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* UsageText() {
    return "Usage: game-client --package DIR --data DIR [options]\n"
           "  --package DIR     package file path (read-only content); DIR/assets is the package "
           "asset directory\n"
           "  --data DIR        private data directory (writable)\n"
           "  --app-data DIR    application data directory (default: DIR/assets of --package)\n"
           "  --device FILE     device profile (JSON); defaults: 2400x1080, safe area x=80, "
           "\"Desktop\", \"Linux\", English\n"
           "  --sdk-profile F   answers of the publisher SDK stand-in (JSON)\n"
           "  --frames N        quit after N frames\n"
           "  --sim             simulated clock: every frame advances exactly --frame-time "
           "seconds\n"
           "  --frame-time S    seconds per simulated frame (default 1/60)\n"
           "  --fixed-step S    fixed simulation step in seconds (default 0.02)\n"
           "  --scene NAME      scene loaded first (default \"Game\")\n"
           "  --input FILE      input script: clicks on named UI objects, waits, quit (see "
           "docs/host.md)\n"
           "  --audio OUT       where the mix goes: null (default), wav:FILE or device[:NAME] "
           "(see docs/audio.md)\n"
           "  --window          play in a desktop window (--render window)\n"
           "  --render MODE     headless, window or off (default: off, headless when a screenshot "
           "asks for pixels)\n"
           "  --screenshot F[@N]  PNG of the screen after frame N (default: the last frame)\n"
           "  --help            this text\n";
}

// An explicit mode wins, so --render off stands even when the script takes screenshots.
RenderMode EffectiveRenderMode(const Options& options, bool scriptTakesScreenshots) {
    if (options.render) return *options.render;
    return options.screenshot.empty() && !scriptTakesScreenshots ? RenderMode::Off
                                                                 : RenderMode::Headless;
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the value and moves i past it, so the loop doesn't read
        // it as an option. An argument starting with "--" counts as the next option: in "--data
        // --sim" the value is missing. A single dash passes, so "--frames -1" reaches its own
        // range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--window") {
            o.render = RenderMode::Window;
        } else if (a == "--sim") {
            o.simulated = true;
        } else if (a == "--package" || a == "--data" || a == "--app-data" || a == "--device" ||
                   a == "--sdk-profile" || a == "--scene" || a == "--frames" ||
                   a == "--frame-time" || a == "--fixed-step" || a == "--input" ||
                   a == "--render" || a == "--screenshot" || a == "--audio") {
            // The second test catches an argument that is present but empty, such as a quoted
            // empty string.
            if (!value(v) || v.empty()) return fail("option " + a + " needs a value");
            if (a == "--package") o.packageDir = v;
            if (a == "--data") o.dataDir = v;
            if (a == "--app-data") o.appDataDir = v;
            if (a == "--device") o.deviceFile = v;
            if (a == "--sdk-profile") o.sdkProfile = v;
            if (a == "--scene") o.scene = v;
            if (a == "--input") o.inputScript = v;
            if (a == "--audio" && !engine::IsAudioOutputChoice(v)) {
                return fail("--audio takes null, wav:FILE or device[:NAME], got \"" + v + "\"");
            }
            if (a == "--audio") o.audio = v;
            if (a == "--render") {
                if (v == "off")
                    o.render = RenderMode::Off;
                else if (v == "headless")
                    o.render = RenderMode::Headless;
                else if (v == "window")
                    o.render = RenderMode::Window;
                else
                    return fail("--render needs headless, window or off, got \"" + v + "\"");
            }
            if (a == "--screenshot") {
                o.screenshot = v;
                const size_t at = v.rfind('@');
                // Only "@digits" names a frame; an '@' elsewhere belongs to the file name.
                const bool frameGiven = at != std::string::npos && at + 1 < v.size() &&
                                        std::all_of(v.begin() + long(at) + 1, v.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
                if (frameGiven) {
                    // Digits alone can still overflow an int, and "@0" parses but names no frame,
                    // since frames count from 1 here.
                    if (!ParseInt(v.substr(at + 1), o.screenshotFrame) || o.screenshotFrame < 1) {
                        return fail("--screenshot FILE@N needs a frame N >= 1, got \"" + v + "\"");
                    }
                    o.screenshot = v.substr(0, at);
                }
                // "@30" has a frame but nothing before the '@', so the name ends up empty only
                // after the split.
                if (o.screenshot.empty()) return fail("--screenshot needs a file name");
            }
            // Zero is accepted and runs no frame at all; running until quit is the default of -1,
            // which can't be typed.
            if (a == "--frames" && (!ParseInt(v, o.frames) || o.frames < 0)) {
                return fail("--frames needs a whole number >= 0, got \"" + v + "\"");
            }
            if (a == "--frame-time" && !ParsePositiveSeconds(v, o.frameTime)) {
                return fail("--frame-time needs a positive number of seconds, got \"" + v + "\"");
            }
            if (a == "--fixed-step" && !ParsePositiveSeconds(v, o.fixedStep)) {
                return fail("--fixed-step needs a positive number of seconds, got \"" + v + "\"");
            }
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    // Returned before the required options are checked, so --help works alone. An unknown option
    // or a bad value before or after it still fails in the loop.
    if (o.help) return {o, {}};
    // Matches only an explicit off; an unset mode compares unequal and later becomes headless for
    // the screenshot.
    if (o.render == RenderMode::Off && !o.screenshot.empty()) {
        return fail("--screenshot needs pixels, and --render off draws none");
    }
    if (o.packageDir.empty()) return fail("--package DIR is required (see --help)");
    if (o.dataDir.empty()) return fail("--data DIR is required (see --help)");
    // Derived after the loop, when the package directory is final, so --app-data and --package may
    // come in either order.
    if (o.appDataDir.empty()) o.appDataDir = o.packageDir + "/assets";
    return {o, {}};
}

}  // namespace app
