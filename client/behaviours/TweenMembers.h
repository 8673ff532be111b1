#pragma once

#include <string_view>
#include <vector>

#include "client/behaviours/Tween.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Slider;
class ScrollRect;
}  // namespace engine

namespace client {

// The node's world position, from -> to.
class TweenPosition : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenPosition"; }
    engine::Vector3 from;
    engine::Vector3 to;
    void ToInit() override;

  protected:
    engine::TweenHandle Begin(bool forward) override;
};

// The node's local position, from -> to.
class TweenLocalPosition : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenLocalPosition"; }
    engine::Vector3 from;
    engine::Vector3 to;
    void ToInit() override;

  protected:
    engine::TweenHandle Begin(bool forward) override;
};

// The fill amount of the element's image.
class TweenFill : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenFill"; }
    float from = 0;
    float to = 1;
    void ToInit() override;

  protected:
    engine::TweenHandle Begin(bool forward) override;

  private:
    engine::Image* Graphic();
    engine::Ref<engine::Image> _Graphic;
};

// The value of the element's slider.
class TweenSlider : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenSlider"; }
    float from = 0;
    float to = 0;

  protected:
    engine::TweenHandle Begin(bool forward) override;

  private:
    engine::Ref<engine::Slider> _slider;
};

// The normalised position of the element's scroll view, over duration x durationFactor.
class TweenScroll : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenScroll"; }
    engine::Vector2 from;
    engine::Vector2 to;
    float durationFactor = 1;

  protected:
    engine::TweenHandle Begin(bool forward) override;

  private:
    engine::Ref<engine::ScrollRect> _scrollRect;
};

// The local position through way points, always in list order.
class TweenLocalPath : public Tween {
  public:
    std::string_view TypeName() const override { return "TweenLocalPath"; }
    std::vector<engine::Vector3> wps;

    // pathType 0 straight lines, 1 Catmull-Rom; mode and orientType as the
    // engine's path options; forward only records the direction.
    void Play(int pathType, int resolution, int mode, int orientType, bool forward);
    void AddPoint(const engine::Vector3& v) { wps.push_back(v); }
    void Clear() { wps.clear(); }

  protected:
    engine::TweenHandle Begin(bool forward) override;

  private:
    int _pathType = 0;
    int _resolution = 10;
    int _mode = 1;
    int _orientType = 0;
};

}  // namespace client
