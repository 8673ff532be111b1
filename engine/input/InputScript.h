#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where a gesture touches: a screen point, or the centre of the object at a
// path (when path is not empty).
struct InputTarget {
    Vector2 point;
    std::vector<std::string> path;
};

// A player's part written down: timed clicks on named UI objects, one
// command a line (see docs/host.md for the format).
//
//   # comment
//   click AssetsUpdate/ConfirmBox/OkBtn unless UI_Login
//   wait 1.5
//   click UI_Login/LoginBtn timeout 30
//   screenshot login.png when UI_Login/LoginBtn
//   drag 100,200 UI_Map/Target over 0.5 hold 0.2
//   pinch 800,450 100 300
//   type "player one"
//   orient right
//   quit 4
struct InputCommand {
    enum class Kind {
        Click,
        Wait,
        Quit,
        Screenshot,
        Tap,
        Drag,
        Pinch,
        Hold,
        Type,
        Key,
        Orient,
        Tilt,
    };

    Kind kind = Kind::Wait;
    int line = 0;                        // 1-based, for messages
    std::vector<std::string> path;       // click: object names, outermost first
    std::vector<std::string> unless;     // click, screenshot: skip it once this object is active
    std::vector<std::string> when;       // screenshot: wait until this object can be clicked
    double seconds = 0;                  // click, screenshot: time-out; wait: duration
    int exitCode = 0;                    // quit
    std::string file;                    // screenshot: the PNG to write; type: the text
    InputTarget from, to;                // tap, hold: from; drag: from and to; pinch: the centre
    double over = kDefaultOver;          // drag, pinch: seconds of movement
    double hold = 0;                     // drag: seconds at rest before lifting; hold: pressed time
    float spreadFrom = 0, spreadTo = 0;  // pinch: the fingers' distance in pixels
    KeyCode key = KeyCode::None;         // key
    bool right = false;                  // orient: landscape right (else left)
    Vector3 acceleration;                // tilt

    static constexpr double kDefaultTimeout = 60;
    static constexpr double kDefaultOver = 0.5;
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
