#include "engine/automation/InputScriptRunner.h"

#include <fmt/format.h>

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

void Collect(SceneObject* object, const std::vector<std::string>& path,
             std::vector<SceneObject*>& out) {
    if (object->destroyRequested()) return;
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

std::string WhyNot(SceneObject* object, Vector2& screenPoint) {
    if (!object->activeInHierarchy()) return "is inactive";
    auto* rect = object->nodeAs<RectNode>();
    if (!rect) return "is no UI rectangle";
    Canvas* canvas = FindCanvasFor(object);
    if (!canvas) return "is on no enabled canvas";
    const auto corners = rect->GetWorldCorners();
    screenPoint =
        RectUtility::WorldToScreenPoint(canvas->eventCamera(), (corners[0] + corners[2]) * 0.5f);
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > float(Screen::width()) ||
        screenPoint.y > float(Screen::height())) {
        return fmt::format("has its centre off the screen at ({}, {})", screenPoint.x,
                           screenPoint.y);
    }
    const auto hits = GraphicRaycaster::RaycastAll(screenPoint);
    if (hits.empty() || !hits.front().object) return "has nothing to hit at its centre";
    SceneObject* top = hits.front().object.get();
    if (!top->IsChildOf(object)) return "is covered by \"" + top->name() + "\"";
    return {};
}

bool AnyActive(Player& player, const std::vector<std::string>& path) {
    for (SceneObject* object : Matches(player, path)) {
        if (object->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace

InputScriptRunner::InputScriptRunner(Player& player, InputScript script)
    : player_(player), script_(std::move(script)) {
    hook_ = player_.AddHook(FramePhase::Render, [this] { Step(); });
}

std::string InputScriptRunner::Unclickable(Player& player, const std::vector<std::string>& path,
                                           Vector2& screenPoint) {
    const auto matches = Matches(player, path);
    if (matches.empty()) return "does not exist";
    std::string first;
    for (SceneObject* object : matches) {
        std::string reason = WhyNot(object, screenPoint);
        if (reason.empty()) return {};
        if (first.empty()) first = std::move(reason);
    }
    return first;
}

void InputScriptRunner::Step() {
    // The finger goes up in the frame after it went down: one tap, no drag.
    if (fingerDown_) {
        Input::QueueTouchEnd(kFingerId, fingerAt_);
        fingerDown_ = false;
        Advance();
        return;
    }
    while (!finished()) {
        if (!fresh_) elapsed_ += Time::unscaledDeltaTime();
        fresh_ = false;
        if (!Run(script_.commands[next_])) return;
        if (fingerDown_) return;
        Advance();
    }
}

bool InputScriptRunner::Run(const InputCommand& command) {
    switch (command.kind) {
        case InputCommand::Kind::Wait:
            return elapsed_ >= command.seconds;
        case InputCommand::Kind::Quit:
            Console::Info(Where(command) + "quit " + std::to_string(command.exitCode));
            Application::Quit(command.exitCode);
            next_ = script_.commands.size();
            return false;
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
        Console::Info(Where(command) + fmt::format("click \"{}\" at ({}, {})",
                                                   JoinPath(command.path), point.x, point.y));
        Input::QueueTouchBegin(kFingerId, point);
        fingerDown_ = true;
        fingerAt_ = point;
        return true;
    }
    if (elapsed_ < command.seconds) return false;
    Console::Error(Where(command) + fmt::format("\"{}\" not clickable within {} s: it {}",
                                                JoinPath(command.path), command.seconds, reason));
    Application::Quit(kTimeoutExitCode);
    next_ = script_.commands.size();
    return false;
}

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
    std::string error = "there are no pixels in this run (--render off)";
    if (screenshot_ && screenshot_(command.file, error)) {
        Console::Info(Where(command) + what);
    } else {
        Console::Error(Where(command) + what + ": " + error);
    }
    return true;
}

void InputScriptRunner::Advance() {
    ++next_;
    elapsed_ = 0;
    fresh_ = true;
}

std::string InputScriptRunner::Where(const InputCommand& command) const {
    return "InputScript: " + script_.source + ":" + std::to_string(command.line) + ": ";
}

}  // namespace engine
