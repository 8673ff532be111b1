/*
 * Animates a wavy fill line by redrawing a private copy of a texture on the CPU. DrawBoDongAnim
 * takes the copy, keeps its pixels in _base and starts an endless tween, which calls DrawWave with
 * a growing phase. The settings are not clamped on that path, so InitData has to run first when
 * they may be out of range.
 */
#include "client/ui/widgets/UIAmplitude.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"

namespace client {

UIAmplitude::UIAmplitude() = default;
UIAmplitude::~UIAmplitude() = default;

void UIAmplitude::InitData() {
    HPrecent = std::clamp(HPrecent, 0.f, 1.f);
    CurSwingPrecent = std::clamp(CurSwingPrecent, 0.f, 1.f);
    CurXiangWei = std::clamp(CurXiangWei, 0.f, 1.f);
}

void UIAmplitude::DrawBoDongAnim() {
    // The old tween draws into _work, so it stops before _work is replaced; with no texture set,
    // this call only stops the animation.
    _tween.Kill();
    if (!ShowTexture) return;
    // The copy keeps the source's filter, so the wave is sampled like the picture.
    const std::string name = ShowTexture->name() + " (wave)";
    if (auto* picture = dynamic_cast<const engine::Texture2D*>(ShowTexture.get())) {
        _work = picture->Copy(name);
    } else {
        _work =
            std::make_unique<engine::Texture2D>(name, ShowTexture->width(), ShowTexture->height());
        _work->SetFilterMode(ShowTexture->filterMode());
        _work->SetPixels(ShowTexture->pixels());
    }
    _work->SetWrapMode(engine::TextureWrapMode::Clamp);
    _base = _work->pixels();
    // DrawWave indexes _base by width and height, so a pixel list of another size is replaced by
    // default pixels of the right count.
    if (_base.size() != size_t(_work->width()) * size_t(_work->height())) {
        _base.assign(size_t(_work->width()) * size_t(_work->height()), engine::Color32{});
        _work->SetPixels(_base);
    }
    _amplitude = engine::Mathf::RoundToInt(CurSwingPrecent * float(_work->height()));
    if (CurRawImage) {
        CurRawImage->SetTexture(_work.get());
        CurRawImage->SetNativeSize();
    }
    _phase = 0;
    DrawWave(0);
    // Incremental loops: each repetition carries on from the last phase.
    _tween = engine::Tweens::To<float>([this] { return _phase; },
                                       [this](const float& v) { DrawWave(v); },
                                       CurXiangWei * float(_work->width()), AnimTime)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Incremental)
                 .SetTarget(engine::Ref<engine::Object>(sceneObject()));
}

void UIAmplitude::DrawWave(float v) {
    _phase = v;
    if (!_work) return;
    const int w = _work->width();
    const int h = _work->height();
    if (w <= 0 || h <= 0) return;
    // Each picture starts from the untouched pixels, because the loop below overwrites and clears
    // them.
    _pixels = _base;
    const int level = int(HPrecent * float(w));
    for (int i = 0; i < w; ++i) {
        const int wave =
            engine::Mathf::RoundToInt(std::sin(CurSwingCycle * float(i) - v) * float(_amplitude));
        const int r = std::clamp(wave + level - outlineWidth, 0, h - 1);
        for (int y = r; y < h; ++y) {
            engine::Color32& p = _pixels[size_t(y) * size_t(w) + size_t(i)];
            // With r = 10 and outlineWidth = 2, rows 10 to 12 become outline, later rows are
            // cleared and rows 0 to 9 keep the picture. The outline takes the pixel's alpha, so
            // transparent places stay transparent.
            if (y <= r + outlineWidth) {
                engine::Color32 c = outlineColor;
                c.a = p.a;
                p = c;
            } else {
                p = engine::Color32{};
            }
        }
    }
    // Takes a buffer back in exchange, so its storage can serve the next picture.
    _pixels = _work->ExchangePixels(std::move(_pixels));
}

void UIAmplitude::OnDestroy() {
    // The tween's callbacks hold this object's pointer and must not outlive it.
    _tween.Kill();
}

}  // namespace client
