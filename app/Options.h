#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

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
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
