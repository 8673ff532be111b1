#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/SceneObject.h"

namespace client {

// A scroll view of pages: each content child is a page, evenly spaced in
// normalized position; the current page is drawn at currentScale, the others
// at otherScale, and a drag that ends between two pages glides to one (211).
class UIScrollViewScale : public UIScrollView {
  public:
    std::string_view TypeName() const override { return "UIScrollViewScale"; }

    float currentScale = 1;
    float otherScale = 0.8f;
    float pageRatio = 0.5f;
    bool hasBackAnim = true;
    float backSpeed = 0.2f;

    void SetCurrItemIndex(int index);
    // The last page at or before the position (with tolerance t); -1 if none.
    int GetCurrItemIndex(float t) const;
    float position() const;
    bool isBacking() const { return _backing; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

  protected:
    void OnLateUpdate() override;

  private:
    void InitRenderItem();
    void ScaleUpdate();
    void BlendScales(float p);
    void ScaleOnly(int page);
    void SetPosition(float p);
    void SetScale(size_t page, float scale);

    std::vector<engine::Ref<engine::SceneObject>> _items;
    std::vector<float> _itemPoss;
    bool _init = false;
    bool _backing = false;
    int _leftIndex = 0;
    int _rightIndex = 0;
    std::uint8_t _direct = 0;
    float _delt = 0;
    int _currIndexCache = 0;
};

// Zooms a scroll view's content with two fingers, between _zoomLower and _zoomUpper.
class UIScrollViewScaler : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIScrollViewScaler"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    engine::Ref<UIScrollView> scrollView;
    float scaleFactor = 1;
    float _zoomLower = 0;
    float _zoomUpper = 2;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Zoom(float d);

    bool _isMove = false;
    bool _pinching = false;
    engine::Vector2 _OldPosition1;
    engine::Vector2 _OldPosition2;
    engine::Vector2 _contantPos;
};

}  // namespace client
