#pragma once

#include <deque>
#include <unordered_map>

namespace engine {

// Pressed state of keys or buttons, fed by queued presses and releases.
// Each frame shows at most one transition per button, so a press and release
// queued within one frame still give one frame of "went down" and the next
// of "went up". Not locked: Input guards it.
class ButtonTracker {
  public:
    void Queue(int id, bool pressed);
    void BeginFrame();
    void Clear() { buttons_.clear(); }

    bool held(int id) const;
    bool wentDown(int id) const;
    bool wentUp(int id) const;
    bool anyHeld() const;
    bool anyWentDown() const;

  private:
    struct Button {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
        std::deque<bool> pending;
    };
    const Button* Find(int id) const;

    std::unordered_map<int, Button> buttons_;
};

}  // namespace engine
