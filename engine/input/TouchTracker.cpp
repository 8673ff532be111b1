/*
 * Turns each finger's queued events into the touches of one frame. BeginFrame first advances the
 * touches carried over from the last frame, then starts new ones from what is left in pending_. A
 * lifted touch is shown for one frame and dropped at the next. With multi-touch off, extra fingers
 * stay in ignored_ until their lift arrives.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {

bool IsLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

void TouchTracker::Queue(int fingerId, Kind kind, Vector2 position) {
    pending_[fingerId].push_back({kind, position});
}

void TouchTracker::BeginFrame(float deltaTime, bool multiTouchEnabled) {
    // This clock is the sum of frame times, so taps are timed by the frames that show them.
    now_ += deltaTime;
    std::vector<Touch> next;
    for (const auto& previous : touches_) {
        if (IsLifted(previous)) continue;
        // A finger without events gets an empty queue here, which makes it Stationary; the cleanup
        // at the end removes that queue.
        next.push_back(Advance(previous, pending_[previous.fingerId], deltaTime));
        if (next.back().phase == TouchPhase::Ended) RememberTap(next.back());
    }

    // A finger lifting in this frame no longer counts as held, so another may begin at once even
    // with multi-touch off.
    bool anyHeld = std::ranges::any_of(next, [](const Touch& t) { return !IsLifted(t); });
    for (auto& [fingerId, events] : pending_) {
        const int finger = fingerId;
        const bool tracked =
            std::ranges::any_of(next, [finger](const Touch& t) { return t.fingerId == finger; });
        // This includes a finger that lifted just now, so its next Begin waits a frame.
        if (tracked) continue;
        if (ignored_.contains(finger)) {
            DropUntilLifted(finger, events);
            continue;
        }
        // Moves or lifts of a finger that never came down mean nothing.
        while (!events.empty() && events.front().kind != Kind::Begin) events.pop_front();
        if (events.empty()) continue;
        const Vector2 position = events.front().position;
        events.pop_front();
        if (!multiTouchEnabled && anyHeld) {
            // Inserted first, so that DropUntilLifted can take it out again if the lift is already
            // queued.
            ignored_.insert(finger);
            DropUntilLifted(finger, events);
            continue;
        }
        next.push_back(Begin(finger, position));
        // The map is walked in id order, so of two fingers coming down together with multi-touch
        // off, the lower id wins.
        anyHeld = true;
    }
    std::erase_if(pending_, [](const auto& entry) { return entry.second.empty(); });
    touches_ = std::move(next);
}

Touch TouchTracker::Advance(const Touch& previous, std::deque<Event>& events, float deltaTime) {
    Vector2 position = previous.position;
    std::optional<TouchPhase> lifted;
    // Stops at the first lift and leaves the rest queued. From (0, 0), moves to (5, 0) and (9, 0)
    // merge into one delta of (9, 0).
    while (!events.empty() && !lifted) {
        const Event event = events.front();
        switch (event.kind) {
            case Kind::Move:
                position = event.position;
                break;
            case Kind::End:
                position = event.position;
                lifted = TouchPhase::Ended;
                break;
            case Kind::Cancel:
                lifted = TouchPhase::Canceled;
                break;
            case Kind::Begin:
                // Down again without lifting: the old touch is cut off here and
                // the new one begins next frame.
                lifted = TouchPhase::Canceled;
                // Skips the pop below, so the Begin stays at the front of the queue.
                continue;
        }
        events.pop_front();
    }
    Touch touch = previous;
    // A lift outranks movement. Only the final position is compared, so moving away and back
    // within a frame is Stationary.
    touch.phase = lifted                          ? *lifted
                  : position != previous.position ? TouchPhase::Moved
                                                  : TouchPhase::Stationary;
    touch.deltaPosition = position - previous.position;
    touch.position = position;
    touch.deltaTime = deltaTime;
    return touch;
}

Touch TouchTracker::Begin(int fingerId, Vector2 position) {
    // Time runs from the previous touch's end. After a first tap ending at 2.0 s, a nearby touch
    // at 2.4 s counts 2, and one at 2.6 s counts 1.
    const bool followsTap = now_ - lastTapTime_ <= kMultiTapSeconds &&
                            Vector2::Distance(position, lastTapPosition_) <= kMultiTapPixels;
    Touch touch;
    touch.fingerId = fingerId;
    touch.phase = TouchPhase::Began;
    touch.position = position;
    touch.tapCount = followsTap ? lastTapCount_ + 1 : 1;
    return touch;
}

// Events after the lift stay queued for a later frame. Without a lift the queue empties and the
// finger remains ignored.
void TouchTracker::DropUntilLifted(int fingerId, std::deque<Event>& events) {
    while (!events.empty()) {
        const Kind kind = events.front().kind;
        events.pop_front();
        if (kind == Kind::End || kind == Kind::Cancel) {
            ignored_.erase(fingerId);
            return;
        }
    }
}

void TouchTracker::RememberTap(const Touch& touch) {
    lastTapTime_ = now_;
    lastTapPosition_ = touch.position;
    lastTapCount_ = touch.tapCount;
}

// Also restarts the clock and forgets the last tap, so the next touch counts as 1.
void TouchTracker::Clear() {
    *this = TouchTracker{};
}

}  // namespace engine
