/*
 * Drives a list of input commands from a per-frame hook, turning them into queued touches, keys
 * and device events. Step runs the command at next_: Run either completes it, leaves it waiting
 * for another frame, or records a press in press_. While a press is recorded, PressFrame takes
 * over from Run until the fingers or the key are up, and then Advance moves on. Object paths are
 * resolved afresh on each attempt, so a command can wait for an object that appears later.
 * Quitting and timing out both push next_ to the end, which finishes the script.
 */
#include "engine/automation/InputScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

// Objects under `from` reached by path[index..] through children of those names.
void Descend(SceneObject* from, const std::vector<std::string>& path, size_t index,
             std::vector<SceneObject*>& out) {
    // The whole path is used up, so `from` is the object named by its last element. Several
    // siblings may share a name, so one path can yield several objects.
    if (index == path.size()) {
        out.push_back(from);
        return;
    }
    for (size_t i = 0; i < from->childCount(); ++i) {
        SceneObject* child = from->GetChild(i);
        if (!child->destroyRequested() && child->name() == path[index]) {
            Descend(child, path, index + 1, out);
        }
    }
}

// Tries every object in the subtree as the start of the path, and goes on below a match, so nested
// objects of the same name are found too. The path must not be empty. An object being destroyed
// hides everything under it.
void Collect(SceneObject* object, const std::vector<std::string>& path,
             std::vector<SceneObject*>& out) {
    if (object->destroyRequested()) return;
    // Starts at index 1 because the first name has just been matched; a one-name path adds the
    // object itself.
    if (object->name() == path.front()) Descend(object, path, 1, out);
    for (size_t i = 0; i < object->childCount(); ++i) Collect(object->GetChild(i), path, out);
}

// In hierarchy order: the active scene's roots, then the persistent ones.
std::vector<SceneObject*> Matches(Player& player, const std::vector<std::string>& path) {
    std::vector<SceneObject*> out;
    for (Scene* scene : {&player.scenes().activeScene(), &player.scenes().persistentScene()}) {
        for (SceneObject* root : scene->GetRootObjects()) Collect(root, path, out);
    }
    return out;
}

// Why the object cannot be touched at its centre now (empty: it can). A
// drag's end needs no hit: the dragged thing may cover it.
std::string WhyNot(SceneObject* object, bool mustBeHit, Vector2& screenPoint) {
    // The checks build on one another: the canvas supplies the camera that gives the screen point,
    // and the hit test needs that point. screenPoint is meaningful to callers when the returned
    // reason is empty.
    if (!object->activeInHierarchy()) return "is inactive";
    auto* rect = object->nodeAs<RectNode>();
    if (!rect) return "is no UI rectangle";
    Canvas* canvas = FindCanvasFor(object);
    if (!canvas) return "is on no enabled canvas";
    // Corners 0 and 2 are taken as opposite ones, so their average is the centre even when the
    // rectangle is rotated.
    const auto corners = rect->GetWorldCorners();
    screenPoint =
        RectUtility::WorldToScreenPoint(canvas->eventCamera(), (corners[0] + corners[2]) * 0.5f);
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > float(Screen::width()) ||
        screenPoint.y > float(Screen::height())) {
        return fmt::format("has its centre off the screen at ({}, {})", screenPoint.x,
                           screenPoint.y);
    }
    if (!mustBeHit) return {};
    const auto hits = GraphicRaycaster::RaycastAll(screenPoint);
    if (hits.empty() || !hits.front().object) return "has nothing to hit at its centre";
    SceneObject* top = hits.front().object.get();
    // A hit on a child counts, such as a label lying on top of its button.
    if (!top->IsChildOf(object)) return "is covered by \"" + top->name() + "\"";
    return {};
}

// One touchable match is enough, and the loop stops there so that screenPoint belongs to that
// object. If none qualifies, the reason given is that of the first match in hierarchy order.
std::string WhyNotAt(Player& player, const std::vector<std::string>& path, bool mustBeHit,
                     Vector2& screenPoint) {
    const auto matches = Matches(player, path);
    if (matches.empty()) return "does not exist";
    std::string first;
    for (SceneObject* object : matches) {
        std::string reason = WhyNot(object, mustBeHit, screenPoint);
        if (reason.empty()) return {};
        if (first.empty()) first = std::move(reason);
    }
    return first;
}

std::string Show(Vector2 p) {
    return fmt::format("({}, {})", p.x, p.y);
}

// Rounding of the summed frame times must not cost a frame.
constexpr double kTimeSlack = 1e-9;

// Looks at the active state alone: an object that is covered or off the screen still counts.
bool AnyActive(Player& player, const std::vector<std::string>& path) {
    for (SceneObject* object : Matches(player, path)) {
        if (object->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace

InputScriptRunner::InputScriptRunner(Player& player, InputScript script)
    : player_(player), script_(std::move(script)) {
    // The callback captures `this`; holding the subscription as a member ends the hook together
    // with the runner.
    hook_ = player_.AddHook(FramePhase::Render, [this] { Step(); });
}

std::string InputScriptRunner::Unclickable(Player& player, const std::vector<std::string>& path,
                                           Vector2& screenPoint) {
    return WhyNotAt(player, path, true, screenPoint);
}

// Commands that complete at once are followed by the next one in the same frame, so a Type and the
// Tap after it can share a frame. A wait or a press ends the loop for this frame.
void InputScriptRunner::Step() {
    while (!finished()) {
        // The frame's delta covers time before a new command began, so its first look sees
        // elapsed_ at 0. Later frames each add their delta once.
        if (!fresh_) elapsed_ += Time::unscaledDeltaTime();
        fresh_ = false;
        if (press_.fingers > 0 || press_.keyDown) {
            // The next command starts in the frame after the lift.
            if (PressFrame()) Advance();
            return;
        }
        if (!Run(script_.commands[next_])) return;
        Advance();
    }
}

// False has three meanings to Step: still waiting, a press has begun that PressFrame will
// complete, or the script has ended. In each case Step stops for this frame without advancing.
bool InputScriptRunner::Run(const InputCommand& command) {
    switch (command.kind) {
        case InputCommand::Kind::Wait:
            return elapsed_ >= command.seconds;
        case InputCommand::Kind::Quit:
            Console::Info(Where(command) + "quit " + std::to_string(command.exitCode));
            Application::Quit(command.exitCode);
            next_ = script_.commands.size();
            return false;
        case InputCommand::Kind::Tap:
        case InputCommand::Kind::Drag:
        case InputCommand::Kind::Pinch:
        case InputCommand::Kind::Hold:
            return RunGesture(command);
        case InputCommand::Kind::Type:
        case InputCommand::Kind::Key:
        case InputCommand::Kind::Orient:
        case InputCommand::Kind::Tilt:
            return RunDevice(command);
        // These two leave the switch to share the `unless` check below.
        case InputCommand::Kind::Screenshot:
        case InputCommand::Kind::Click:
            break;
    }
    const bool click = command.kind == InputCommand::Kind::Click;
    const std::string what =
        click ? "click \"" + JoinPath(command.path) + "\"" : "screenshot \"" + command.file + "\"";
    if (!command.unless.empty() && AnyActive(player_, command.unless)) {
        Console::Info(Where(command) + what + " skipped: \"" + JoinPath(command.unless) +
                      "\" is active");
        return true;
    }
    if (!click) return Screenshot(command, what);
    Vector2 point;
    const std::string reason = Unclickable(player_, command.path, point);
    if (reason.empty()) {
        Console::Info(Where(command) +
                      fmt::format("click \"{}\" at {}", JoinPath(command.path), Show(point)));
        // No movement and no hold, so PressFrame lifts the finger on the next frame. Returning
        // false keeps next_ on this command until then.
        PressDown(1, &point, &point, -1, 0);
        return false;
    }
    // Tested after the attempt, so even a limit of 0 seconds gets one try.
    if (elapsed_ < command.seconds) return false;
    Console::Error(Where(command) + fmt::format("\"{}\" not clickable within {} s: it {}",
                                                JoinPath(command.path), command.seconds, reason));
    Application::Quit(kTimeoutExitCode);
    next_ = script_.commands.size();
    return false;
}

bool InputScriptRunner::RunGesture(const InputCommand& command) {
    using Kind = InputCommand::Kind;
    Vector2 from, to;
    std::string why;
    // Both ends of a drag are located before any finger goes down, and the points are then fixed:
    // an object that moves during the drag is not followed. A failed Locate is retried each frame
    // until the default timeout.
    if (!Locate(command.from, true, from, why) ||
        (command.kind == Kind::Drag && !Locate(command.to, false, to, why))) {
        if (elapsed_ >= InputCommand::kDefaultTimeout) TimeOut(command, why);
        return false;
    }
    switch (command.kind) {
        case Kind::Drag:
            Console::Info(Where(command) + fmt::format("drag {} to {} over {} s", Show(from),
                                                       Show(to), command.over));
            PressDown(1, &from, &to, command.over, command.hold);
            break;
        // The fingers lie level on either side of the centre. At (400, 300), a spread from 100 to
        // 300 starts them at x 350 and 450 and ends them at x 250 and 550.
        case Kind::Pinch: {
            const Vector2 half0{command.spreadFrom * 0.5f, 0}, half1{command.spreadTo * 0.5f, 0};
            const Vector2 starts[2] = {from - half0, from + half0};
            const Vector2 ends[2] = {from - half1, from + half1};
            Console::Info(Where(command) + fmt::format("pinch at {} from {} to {} px", Show(from),
                                                       command.spreadFrom, command.spreadTo));
            PressDown(2, starts, ends, command.over, 0);
            break;
        }
        default:  // tap, hold: one finger at rest
            Console::Info(Where(command) + fmt::format("{} at {}",
                                                       command.kind == Kind::Tap ? "tap" : "hold",
                                                       Show(from)));
            PressDown(1, &from, &from, -1, command.hold);
            break;
    }
    return false;
}

// Of these, Key alone spans two frames: it marks press_.keyDown so that Step calls PressFrame next
// time. The others are done once queued.
bool InputScriptRunner::RunDevice(const InputCommand& command) {
    switch (command.kind) {
        case InputCommand::Kind::Type:
            // For this command the `file` field carries the text to type.
            Input::QueueText(command.file);
            return true;
        case InputCommand::Kind::Key:
            Input::QueueKeyDown(command.key);
            press_.keyDown = true;
            press_.startedAt = elapsed_;
            return false;
        case InputCommand::Kind::Orient:
            Console::Info(Where(command) + (command.right ? "orient right" : "orient left"));
            Input::QueueDeviceOrientation(command.right ? DeviceOrientation::LandscapeRight
                                                        : DeviceOrientation::LandscapeLeft);
            Screen::SetOrientation(command.right ? ScreenOrientation::LandscapeRight
                                                 : ScreenOrientation::LandscapeLeft);
            return true;
        default:  // tilt
            Input::QueueAcceleration(command.acceleration);
            return true;
    }
}

// Expects one or two fingers, the size of the arrays in Press. A negative `over` means the fingers
// never move.
void InputScriptRunner::PressDown(int fingers, const Vector2* from, const Vector2* to, double over,
                                  double hold) {
    press_ = {};
    press_.fingers = fingers;
    for (int i = 0; i < fingers; ++i) {
        press_.from[i] = from[i];
        press_.to[i] = to[i];
        Input::QueueTouchBegin(i == 0 ? kFingerId : kSecondFingerId, from[i]);
    }
    press_.startedAt = elapsed_;
    press_.over = over;
    press_.hold = hold;
    // Measured from startedAt, not from the start of the command. 0 means at rest since touching
    // down; -1 means still moving.
    press_.restingSince = over < 0 ? 0 : -1;
}

bool InputScriptRunner::PressFrame() {
    if (press_.keyDown) {
        // next_ still points at the key command, because Advance runs after this returns true.
        Input::QueueKeyUp(script_.commands[next_].key);
        press_ = {};
        return true;
    }
    const double t = elapsed_ - press_.startedAt;
    if (press_.restingSince < 0) {
        // The slack absorbs rounding: ten frames of 0.1 s add up to slightly less than 1.0, and
        // without it a one-second drag would need an eleventh frame. A zero `over` goes straight
        // to the end point.
        const double f = press_.over > 0 ? std::min(1.0, t / press_.over + kTimeSlack) : 1.0;
        for (int i = 0; i < press_.fingers; ++i) {
            const Vector2 at = press_.from[i] + (press_.to[i] - press_.from[i]) * float(f);
            // The last move uses the exact end point, not the interpolated one, so that it equals
            // the point where the finger is lifted.
            Input::QueueTouchMove(i == 0 ? kFingerId : kSecondFingerId, f >= 1 ? press_.to[i] : at);
        }
        // Arrival and lift fall in different frames. With 0.05 s frames, an `over` of 0.1 and no
        // hold, the finger is halfway in the first frame after touchdown, arrives in the second
        // and lifts in the third.
        if (f >= 1) press_.restingSince = t;
        return false;
    }
    if (t - press_.restingSince + kTimeSlack < press_.hold) return false;
    for (int i = 0; i < press_.fingers; ++i) {
        Input::QueueTouchEnd(i == 0 ? kFingerId : kSecondFingerId, press_.to[i]);
    }
    // Clearing the finger count is what lets Step go back to Run for the next command.
    press_ = {};
    return true;
}

// A target without a path is a plain screen point and is accepted unchecked.
bool InputScriptRunner::Locate(const InputTarget& target, bool mustBeHit, Vector2& point,
                               std::string& why) {
    if (target.path.empty()) {
        point = target.point;
        return true;
    }
    std::string reason = WhyNotAt(player_, target.path, mustBeHit, point);
    if (reason.empty()) return true;
    // Worded as the timeout message, although it is filled in on each failed try; RunGesture logs
    // it once time has run out.
    why = "\"" + JoinPath(target.path) + "\" not " + (mustBeHit ? "clickable" : "shown") +
          fmt::format(" within {} s: it ", InputCommand::kDefaultTimeout) + reason;
    return false;
}

void InputScriptRunner::TimeOut(const InputCommand& command, const std::string& what) {
    Console::Error(Where(command) + what);
    Application::Quit(kTimeoutExitCode);
    // Moving past the last command makes finished() true, so no later command runs while the
    // application is quitting.
    next_ = script_.commands.size();
}

// False means waiting for the `when` object or having given up on it. A picture that could not be
// written is logged, yet returns true, so the script carries on.
bool InputScriptRunner::Screenshot(const InputCommand& command, const std::string& what) {
    if (!command.when.empty()) {
        Vector2 point;
        const std::string reason = Unclickable(player_, command.when, point);
        if (!reason.empty()) {
            if (elapsed_ < command.seconds) return false;
            Console::Error(Where(command) + fmt::format("{}: \"{}\" not shown within {} s: it {}",
                                                        what, JoinPath(command.when),
                                                        command.seconds, reason));
            Application::Quit(kTimeoutExitCode);
            next_ = script_.commands.size();
            return false;
        }
    }
    // Stands as the reason when no writer has been set; a writer receives the same string to put
    // its own reason in.
    std::string error = "there are no pixels in this run (--render off)";
    if (screenshot_ && screenshot_(command.file, error)) {
        Console::Info(Where(command) + what);
    } else {
        Console::Error(Where(command) + what + ": " + error);
    }
    return true;
}

// The three fields change together: the new command needs its own clock at zero and must skip the
// delta of the frame it starts in.
void InputScriptRunner::Advance() {
    ++next_;
    elapsed_ = 0;
    fresh_ = true;
}

// Gives log lines a source:line position, so a message leads back to its script command.
std::string InputScriptRunner::Where(const InputCommand& command) const {
    return "InputScript: " + script_.source + ":" + std::to_string(command.line) + ": ";
}

}  // namespace engine
