#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A player's part written down: timed clicks on named UI objects, one
// command a line (see docs/host.md for the format).
//
//   # comment
//   click AssetsUpdate/ConfirmBox/OkBtn unless UI_Login
//   wait 1.5
//   click UI_Login/LoginBtn timeout 30
//   screenshot login.png when UI_Login/LoginBtn
//   quit 4
struct InputCommand {
    enum class Kind { Click, Wait, Quit, Screenshot };

    Kind kind = Kind::Wait;
    int line = 0;                     // 1-based, for messages
    std::vector<std::string> path;    // click: object names, outermost first
    std::vector<std::string> unless;  // click, screenshot: skip it once this object is active
    std::vector<std::string> when;    // screenshot: wait until this object can be clicked
    double seconds = 0;               // click, screenshot: time-out; wait: duration
    int exitCode = 0;                 // quit
    std::string file;                 // screenshot: the PNG to write

    static constexpr double kDefaultTimeout = 60;
};

struct InputScriptResult;

struct InputScript {
    std::string source;  // the file name messages mention
    std::vector<InputCommand> commands;

    static InputScriptResult Parse(std::string_view text, std::string source = "input");
    // Parse of a file; an unreadable file is an error like a malformed one.
    static InputScriptResult Load(const std::string& path);
    // Whether a command wants the screen's pixels.
    bool TakesScreenshots() const;
};

struct InputScriptResult {
    std::optional<InputScript> script;
    std::string error;  // one line, "<source>:<line>: <what>", when script is empty
};

// "A/B/C" for messages.
std::string JoinPath(const std::vector<std::string>& path);

}  // namespace engine
