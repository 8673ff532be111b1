/*
 * Turns queued presses and releases into per-frame flags. Queue appends to a button's list,
 * BeginFrame takes at most one change from each list, and the queries read the resulting flags
 * until the next BeginFrame.
 */
#include "engine/input/ButtonTracker.h"

#include <algorithm>

namespace engine {

void ButtonTracker::Queue(int id, bool pressed) {
    buttons_[id].pending.push_back(pressed);
}

void ButtonTracker::BeginFrame() {
    for (auto& [id, button] : buttons_) {
        button.wentDown = false;
        button.wentUp = false;
        // Repeats of the current state (key auto-repeat) carry no transition.
        while (!button.pending.empty() && button.pending.front() == button.held) {
            button.pending.pop_front();
        }
        if (button.pending.empty()) continue;
        // With repeats gone, the front differs from held and is a real change. Press, release and
        // press queued together therefore take three frames to show.
        button.held = button.pending.front();
        button.pending.pop_front();
        button.wentDown = button.held;
        button.wentUp = !button.held;
    }
    // A button released in this frame is kept until the next one, so that wentUp can still be
    // read.
    std::erase_if(buttons_, [](const auto& entry) {
        const auto& button = entry.second;
        return !button.held && !button.wentUp && button.pending.empty();
    });
}

// Null means the button has no entry, which the queries treat as up and unchanged.
const ButtonTracker::Button* ButtonTracker::Find(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool ButtonTracker::held(int id) const {
    const auto* button = Find(id);
    return button && button->held;
}

bool ButtonTracker::wentDown(int id) const {
    const auto* button = Find(id);
    return button && button->wentDown;
}

bool ButtonTracker::wentUp(int id) const {
    const auto* button = Find(id);
    return button && button->wentUp;
}

bool ButtonTracker::anyHeld() const {
    return std::ranges::any_of(buttons_, [](const auto& entry) { return entry.second.held; });
}

bool ButtonTracker::anyWentDown() const {
    return std::ranges::any_of(buttons_, [](const auto& entry) { return entry.second.wentDown; });
}

}  // namespace engine
