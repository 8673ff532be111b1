/*
 * Scales the pages of a scroll view by how near they are to the scroll position, and zooms content
 * by pinch. During a drag the base view moves first, then ScaleUpdate finds the two pages around
 * the position and blends their scales. Releasing between two pages sets _backing and _direct, and
 * OnLateUpdate then steps towards the chosen page until it can snap. _leftIndex and _rightIndex
 * carry the gap from release to glide, while _currIndexCache decides whether a page change is
 * reported.
 */
#include "client/ui/widgets/UIScrollViewScale.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectNode.h"

namespace client {

namespace {

// Equal to four decimals: same integer part of |x| * 10^4 and no opposite signs.
bool SameToFourDecimals(float a, float b) {
    if ((a < 0 && b > 0) || (a > 0 && b < 0)) return false;
    // This cuts off rather than rounds: 0.33331 and 0.33339 both give 3333 and match.
    return std::floor(std::abs(a) * 1e4f) == std::floor(std::abs(b) * 1e4f);
}

// How close the glide must come to a page before it snaps.
constexpr float kSnapTolerance = 0.002f;

}  // namespace

float UIScrollViewScale::position() const {
    // The vertical value is flipped so that page 0 is at position 0 on both axes; SetPosition
    // flips it back.
    return horizontal() ? horizontalNormalizedPosition() : 1 - verticalNormalizedPosition();
}

void UIScrollViewScale::SetPosition(float p) {
    if (horizontal())
        SetHorizontalNormalizedPosition(p);
    else
        SetVerticalNormalizedPosition(1 - p);
}

void UIScrollViewScale::SetScale(size_t page, float scale) {
    if (page >= _items.size() || !_items[page]) return;
    _items[page]->node()->SetLocalScale({scale, scale, scale});
}

void UIScrollViewScale::InitRenderItem() {
    // Pages are collected once, from the children present when content first exists; later calls
    // change nothing.
    if (_init || !content()) return;
    _init = true;
    const engine::SceneObject* c = content()->sceneObject();
    _items.clear();
    _itemPoss.clear();
    const size_t count = c->childCount();
    for (size_t i = 0; i < count; ++i) {
        _items.emplace_back(c->GetChild(i));
        // Five children sit at 0, 0.25, 0.5, 0.75 and 1. A lone child gets 0, which avoids
        // dividing by zero.
        _itemPoss.push_back(count > 1 ? float(i) / float(count - 1) : 0.0f);
    }
    ScaleOnly(0);
}

int UIScrollViewScale::GetCurrItemIndex(float t) const {
    const float p = position();
    int found = -1;
    for (size_t i = 0; i < _itemPoss.size(); ++i) {
        const float at = _itemPoss[i];
        // Positions ascend, so the last match wins: with five pages, 0.6 gives page 2. The
        // near-equal tests catch a page missed by float error.
        if (p + t >= at || SameToFourDecimals(at, p) || engine::Mathf::Approximately(at, p))
            found = int(i);
    }
    return found;
}

void UIScrollViewScale::ScaleOnly(int page) {
    for (size_t i = 0; i < _items.size(); ++i)
        SetScale(i, int(i) == page ? currentScale : otherScale);
}

void UIScrollViewScale::BlendScales(float p) {
    // Equal indices mean there is no gap to blend over, and the division below would be by zero.
    if (_leftIndex == _rightIndex) {
        ScaleOnly(_leftIndex);
        return;
    }
    const float lp = _itemPoss[size_t(_leftIndex)];
    const float rp = _itemPoss[size_t(_rightIndex)];
    // f runs from 0 at the left page to 1 at the right. With pages at 0.25 and 0.5, position 0.3
    // gives 0.2, so scales 1 and 0.8 become 0.96 on the left and 0.84 on the right.
    const float f = (p - lp) / (rp - lp);
    for (size_t i = 0; i < _items.size(); ++i) SetScale(i, otherScale);
    SetScale(size_t(_leftIndex), engine::Mathf::Lerp(currentScale, otherScale, f));
    SetScale(size_t(_rightIndex), engine::Mathf::Lerp(otherScale, currentScale, f));
}

void UIScrollViewScale::ScaleUpdate() {
    InitRenderItem();
    if (_itemPoss.empty()) return;
    const float p = position();
    _leftIndex = GetCurrItemIndex(0);
    _rightIndex = -1;
    for (size_t i = 0; i < _itemPoss.size(); ++i) {
        if (_itemPoss[i] > p) {
            _rightIndex = int(i);
            break;
        }
    }
    // Before the first page or from the last page on, one side is absent and takes the other's
    // index, so BlendScales shows a single current page.
    if (_leftIndex == -1) _leftIndex = _rightIndex;
    if (_rightIndex == -1) _rightIndex = _leftIndex;
    if (_leftIndex == -1) {
        _leftIndex = _rightIndex = 0;
        return;
    }
    BlendScales(p);
}

void UIScrollViewScale::OnBeginDrag(engine::PointerEventData& data) {
    UIScrollView::OnBeginDrag(data);
    InitRenderItem();
    const int current = GetCurrItemIndex(0);
    // The starting page is what OnEndDrag compares with, both for the glide's direction and for
    // reporting a change.
    if (current != -1) _currIndexCache = current;
}

void UIScrollViewScale::OnDrag(engine::PointerEventData& data) {
    UIScrollView::OnDrag(data);
    ScaleUpdate();
}

void UIScrollViewScale::OnEndDrag(engine::PointerEventData& data) {
    UIScrollView::OnEndDrag(data);
    ScaleUpdate();
    if (!hasBackAnim || _itemPoss.empty()) return;
    const float p = position();
    const float lp = _itemPoss[size_t(_leftIndex)];
    const float rp = _itemPoss[size_t(_rightIndex)];
    if (_leftIndex != _rightIndex && p > lp && p < rp) {
        _backing = true;
        const float a =
            _itemPoss[size_t(std::clamp(_currIndexCache, 0, int(_itemPoss.size()) - 1))];
        const float b = std::abs(p - lp) / (rp - lp);
        // pageRatio is the share of the gap to cross, measured from the side the drag came from.
        // With 0.3 and a start at 0.25, ending at 0.35 crosses 0.4 of the gap and goes right;
        // ending at 0.2 crosses only 0.2 backwards and returns right to the start.
        const bool toRight = p > a ? b > pageRatio : 1 - b <= pageRatio;
        _direct = toRight ? 1 : 0;
        return;
    }
    const int current = GetCurrItemIndex(0);
    ScaleOnly(current);
    if (current != -1 && current != _currIndexCache) {
        _currIndexCache = current;
        SendEvent(UIEVENT::UISCROLLVIEWSCALE_ONVALUECHANGE, current);
    }
    _leftIndex = _rightIndex = 0;
}

void UIScrollViewScale::OnLateUpdate() {
    UIScrollView::OnLateUpdate();
    if (!_backing || _itemPoss.empty()) return;
    const float p = position();
    const float lp = _itemPoss[size_t(_leftIndex)];
    const float rp = _itemPoss[size_t(_rightIndex)];
    if (p > lp + kSnapTolerance && p < rp - kSnapTolerance) {
        // The lerp factor grows with each call, so the glide speeds up: at backSpeed 0.2 the
        // distance left falls to 80%, then 48%, then 19.2%.
        _delt += backSpeed;
        float target = p;
        if (_direct == 1 && p < rp)
            target = rp;
        else if (_direct == 0 && p > lp)
            target = lp;
        SetPosition(engine::Mathf::Lerp(p, target, _delt));
        BlendScales(position());
        return;
    }
    // The tolerance lets a position just short of the right page count as that page: 0.4985
    // resolves to the page at 0.5, not the one before.
    const int current = GetCurrItemIndex(kSnapTolerance);
    if (current != -1) {
        SetPosition(_itemPoss[size_t(current)]);
        ScaleOnly(current);
        // Gliding back to the page the drag started on reports nothing.
        if (current != _currIndexCache) {
            _currIndexCache = current;
            SendEvent(UIEVENT::UISCROLLVIEWSCALE_ONVALUECHANGE, current);
        }
    }
    _backing = false;
    _delt = 0;
    _direct = 0;
    _leftIndex = _rightIndex = 0;
}

void UIScrollViewScale::SetCurrItemIndex(int index) {
    InitRenderItem();
    // An index out of range is ignored. A valid one jumps without a glide or a page change event,
    // and the next drag picks it up as its start.
    if (index < 0 || size_t(index) >= _itemPoss.size()) return;
    SetPosition(_itemPoss[size_t(index)]);
    ScaleOnly(index);
}

void UIScrollViewScaler::OnStart() {
    if (!scrollView) scrollView = GetComponent<UIScrollView>();
}

void UIScrollViewScaler::OnUpdate() {
    const int touches = engine::Input::touchCount();
    if (touches == 0) {
        // A single remaining finger does not reach this, so after a pinch the view stays off until
        // every finger is lifted.
        if (scrollView) scrollView->SetEnabled(true);
        return;
    }
    if (touches != 2) return;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    // The first frame of a pinch takes the current positions as its baseline, so its distance
    // change is 0 and the content does not jump.
    if (!_isMove) {
        _OldPosition1 = t0.position;
        _OldPosition2 = t1.position;
    }
    if (t0.phase != engine::TouchPhase::Moved && t1.phase != engine::TouchPhase::Moved) {
        _isMove = false;
        return;
    }
    _isMove = true;
    if (scrollView) scrollView->SetEnabled(false);
    const float d = engine::Vector2::Distance(t0.position, t1.position) -
                    engine::Vector2::Distance(_OldPosition1, _OldPosition2);
    _OldPosition1 = t0.position;
    _OldPosition2 = t1.position;
    Zoom(d);
}

void UIScrollViewScaler::Zoom(float d) {
    if (!scrollView || !scrollView->content()) return;
    engine::RectNode* c = scrollView->content();
    c->SetLocalPosition({0, 0, 0});
    // d is the change in finger distance: with scaleFactor 0.01, spreading by 50 adds 0.5 to each
    // axis. Only x is tested against the limits, and a clamped scale becomes uniform.
    engine::Vector3 s = c->localScale() + engine::Vector3(1, 1, 1) * (scaleFactor * d);
    if (s.x > _zoomUpper)
        s = {_zoomUpper, _zoomUpper, _zoomUpper};
    else if (s.x < _zoomLower)
        s = {_zoomLower, _zoomLower, _zoomLower};
    c->SetLocalScale(s);
}

}  // namespace client
