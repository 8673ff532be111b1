#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class RawImage;
class Texture;
class Texture2D;
}  // namespace engine

namespace client {

// A liquid level with a moving wave, drawn into a copy of a texture: below
// the wave the picture, on it an outline band, above it nothing.
class UIAmplitude : public engine::Behaviour {
  public:
    UIAmplitude();
    ~UIAmplitude() override;
    std::string_view TypeName() const override { return "UIAmplitude"; }

    engine::Ref<engine::RawImage> CurRawImage;
    float AnimTime = 3;
    engine::Ref<engine::Texture> ShowTexture;
    float HPrecent = 0.5f;         // the level, 0..1
    float CurSwingPrecent = 0.1f;  // the wave's height, 0..1 of the texture's
    float CurSwingCycle = 0.1f;    // radians a column
    float CurXiangWei = 1;         // the phase one loop moves, 0..1 of the width
    int outlineWidth = 2;
    engine::Color outlineColor = engine::Color::white;

    // Clamps the settings to their ranges.
    void InitData();
    // Starts the wave again from the texture.
    void DrawBoDongAnim();
    // One picture of the wave at a phase (radians).
    void DrawWave(float phase);

    float phase() const { return _phase; }
    int amplitude() const { return _amplitude; }
    engine::Texture2D* workTexture() const { return _work.get(); }

  protected:
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::Texture2D> _work;
    std::vector<engine::Color32> _base;
    std::vector<engine::Color32> _pixels;
    int _amplitude = 0;
    float _phase = 0;
    engine::TweenHandle _tween;
};

}  // namespace client
