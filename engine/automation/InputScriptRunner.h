#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Subscription.h"
#include "engine/input/InputScript.h"
#include "engine/math/Vector2.h"

namespace engine {

class Player;
class SceneObject;

// Plays an input script in the frame loop, after each frame is laid out and
// drawn. A click waits, frame by frame, until its object can be clicked,
// then puts one finger down on the object's centre and lifts it the next
// frame through the input queue, so the event system's own hit test and the
// controls' handlers do the rest. Time is the frame clock's unscaled time.
//
// The path's first name is any object of the loaded scenes, at any depth;
// each further name is a child of the one before. Clickable: active in the
// hierarchy, a rectangle on an enabled canvas, its centre on the screen, and
// the topmost graphic there is the object or one of its children.
//
// Gestures (tap, drag, pinch, hold) put fingers down in one frame, move them
// in every following frame until their time is up, rest for their hold time
// and lift in the frame after. Key, orientation and tilt commands queue what
// a device would report.
//
// A click that times out logs an error and quits the application with
// kTimeoutExitCode; the script stops there.
class InputScriptRunner {
  public:
    static constexpr int kTimeoutExitCode = 3;
    static constexpr int kFingerId = 0;
    static constexpr int kSecondFingerId = 1;

    // Must not outlive the player.
    InputScriptRunner(Player& player, InputScript script);

    bool finished() const { return next_ >= script_.commands.size(); }

    // What "screenshot FILE" calls: writes the screen, false with the reason.
    using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

    // Why the object at path cannot be clicked now (empty: it can), and
    // where its centre is on the screen.
    static std::string Unclickable(Player& player, const std::vector<std::string>& path,
                                   Vector2& screenPoint);

  private:
    // Fingers pressed by the current command, from their start to their end.
    struct Press {
        int fingers = 0;  // 0: nothing pressed
        Vector2 from[2], to[2];
        double startedAt = 0;  // elapsed_ when the fingers went down
        double over = 0;       // seconds of movement; < 0: no movement
        double hold = 0;       // seconds at rest before lifting
        double restingSince = -1;
        bool keyDown = false;  // key: the key is down, up the next frame
    };

    void Step();
    // False while the current command needs more frames.
    bool Run(const InputCommand& command);
    bool RunGesture(const InputCommand& command);
    bool RunDevice(const InputCommand& command);
    // Puts the fingers down; the next frames move, rest and lift them.
    void PressDown(int fingers, const Vector2* from, const Vector2* to, double over, double hold);
    // One frame of the current press; true when the fingers were lifted.
    bool PressFrame();
    // Where the target is now; false while an object at its path cannot be
    // touched there (clickable for the first finger, else just on a canvas).
    bool Locate(const InputTarget& target, bool mustBeHit, Vector2& point, std::string& why);
    void TimeOut(const InputCommand& command, const std::string& what);
    bool Screenshot(const InputCommand& command, const std::string& what);
    void Advance();
    std::string Where(const InputCommand& command) const;

    Player& player_;
    InputScript script_;
    size_t next_ = 0;
    double elapsed_ = 0;  // seconds the current command has run
    bool fresh_ = true;   // the current command has not seen a frame yet
    Press press_;
    Subscription hook_;
    ScreenshotWriter screenshot_;
};

}  // namespace engine
