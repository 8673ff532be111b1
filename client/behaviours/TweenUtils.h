#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace client {

// One-call tweens for the scripts. Each disposes of itself when it
// completes; the handle reads inactive from then on.
class TweenUtils {
  public:
    static engine::TweenHandle DOMove(engine::Node* node, const engine::Vector3& to, float duration,
                                      int ease);
    static engine::TweenHandle DOLocalMove(engine::Node* node, const engine::Vector3& to,
                                           float duration, int ease);
    static engine::TweenHandle DOScale(engine::Node* node, const engine::Vector3& to,
                                       float duration, int ease);
    // Local Euler angles.
    static engine::TweenHandle DOLocalRoataion(engine::Node* node, const engine::Vector3& to,
                                               float duration, int ease);
    static engine::TweenHandle DOImageColor(engine::Image* image, const engine::Color& color,
                                            float duration);
    static void KillTween(const engine::TweenHandle& tween);
};

}  // namespace client
