#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens, waits and callbacks placed on one timeline. The sequence owns the
// tweens added to it and plays them by its own time; its ease (Linear unless
// set) bends that time. Incremental loops play as Restart. Children may be
// added until the sequence starts.
class Sequence final : public Tween {
  public:
    Sequence();

    // Each returns false (and changes nothing) when the sequence has started
    // or the tween cannot be nested: killed, started, or already in a sequence.
    // An endless child plays one loop.
    bool Append(const std::shared_ptr<Tween>& tween);
    // At the start of the last appended, inserted or joined tween.
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(float atTime, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    // Shifts everything already placed by the interval.
    bool PrependInterval(float seconds);
    // Runs each time the playing sequence reaches the time going forwards.
    bool AppendCallback(Callback fn);
    bool InsertCallback(float atTime, Callback fn);

    size_t childCount() const { return items_.size(); }

  protected:
    void CaptureStart() override {}
    void Apply(std::int64_t loop, double eased) override;
    void OnKilled(bool silent) override;
    void ShowBeforeStart() override;
    void OnRestart() override;

  private:
    struct Item {
        double start;
        std::shared_ptr<Tween> tween;
    };

    bool CanChange() const;
    bool Place(double start, const std::shared_ptr<Tween>& tween);
    // Moves the timeline, showing the children in time order (reverse order
    // when going back, so overlapping children settle as they would have).
    void MoveTo(double time);
    // Back to time 0 with every child before its start, so that children at
    // time 0 (callbacks above all) play again when the timeline goes forwards.
    void Rewind();

    std::vector<Item> items_;  // by start time; equal starts in the order added
    double lastPlacedStart_ = 0;
    double time_ = 0;
    std::int64_t lastLoop_ = 0;
};

}  // namespace engine
