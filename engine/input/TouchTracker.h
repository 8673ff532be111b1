#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// Turns queued finger events into one frame's touches. Began, Ended and
// Canceled each get a frame of their own, so a tap queued within one frame
// shows Began in one frame and Ended in the next; moves between them are
// merged into the frame that reports them. A finger that began waits for the
// next frame before its later events are read. Not locked: Input guards it.
class TouchTracker {
  public:
    // Successive taps closer than this in time and distance count up tapCount.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapPixels = 50;

    void QueueBegin(int fingerId, Vector2 position) { Queue(fingerId, Kind::Begin, position); }
    void QueueMove(int fingerId, Vector2 position) { Queue(fingerId, Kind::Move, position); }
    void QueueEnd(int fingerId, Vector2 position) { Queue(fingerId, Kind::End, position); }
    void QueueCancel(int fingerId) { Queue(fingerId, Kind::Cancel, {}); }

    // With multi-touch off, a finger that comes down while another is held is
    // ignored until it lifts.
    void BeginFrame(float deltaTime, bool multiTouchEnabled);
    void Clear();

    // In the order the fingers came down.
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    enum class Kind { Begin, Move, End, Cancel };
    struct Event {
        Kind kind;
        Vector2 position;
    };

    void Queue(int fingerId, Kind kind, Vector2 position);
    Touch Advance(const Touch& previous, std::deque<Event>& events, float deltaTime);
    Touch Begin(int fingerId, Vector2 position);
    void DropUntilLifted(int fingerId, std::deque<Event>& events);
    void RememberTap(const Touch& touch);

    std::map<int, std::deque<Event>> pending_;
    std::set<int> ignored_;
    std::vector<Touch> touches_;
    double now_ = 0;
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
};

}  // namespace engine
