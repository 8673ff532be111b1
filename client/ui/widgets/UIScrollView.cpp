/*
 * Adds module events, clamping while the content fits, and snapping of items to an align target to
 * the scroll rectangle. ReCaculateTargetEdges builds a table of item boundaries along the scroll
 * axis, from which TargetPosOfEdge and CaculateTargetPos derive content positions. Drags and
 * SetAlignItemIndex mostly leave flags behind, and OnLateUpdate works through them in a fixed
 * order: refresh the edges, start a requested alignment, predict the stop after a drag, then
 * glide.
 */
#include "client/ui/widgets/UIScrollView.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIWrapContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/events/PointerEventData.h"

namespace client {

namespace {

// Content size changes up to this keep the edges as they are.
constexpr float kEdgeResizeTolerance = 10;
// The stop prediction never runs longer than this many steps.
constexpr int kMaxPredictionSteps = 100000;

}  // namespace

void UIScrollView::OnCreate() {
    engine::ScrollRect::OnCreate();
    _valueChanged = onValueChanged().Subscribe([this](engine::Vector2 n) { OnPositionChanged(n); });
}

void UIScrollView::OnDestroy() {
    // The callback holds a plain this, so the subscription is dropped before the base class is
    // torn down.
    _valueChanged = {};
    engine::ScrollRect::OnDestroy();
}

void UIScrollView::OnStart() {
    engine::ScrollRect::OnStart();
    if (content()) _contentLayout = content()->sceneObject()->GetComponent<engine::LayoutGroup>();
    if (_contentLayout) ReadLayoutData();
}

// Stores the padding before the items in _paddingSize.x and the padding after them in y, whichever
// axis scrolls. Padding kept by a UIWrapContent takes precedence over that of the layout group.
// Needs content and _contentLayout to be set.
void UIScrollView::ReadLayoutData() {
    const bool h = horizontal();
    auto* wrap = content()->sceneObject()->GetComponent<UIWrapContent>();
    if (wrap && wrap->InitPadding()) {
        const engine::RectOffset& p = *wrap->InitPadding();
        _paddingSize = h ? engine::Vector2(float(p.left), float(p.right))
                         : engine::Vector2(float(p.top), float(p.bottom));
        _space = wrap->Space();
        return;
    }
    const engine::RectOffset& p = _contentLayout->padding();
    _paddingSize = h ? engine::Vector2(float(p.left), float(p.right))
                     : engine::Vector2(float(p.top), float(p.bottom));
    if (auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(_contentLayout)) {
        _space = line->spacing();
    } else if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(_contentLayout)) {
        _space = h ? grid->spacing().x : grid->spacing().y;
    }
}

void UIScrollView::SendEvent(int eventID, const UIEventValue& value) {
    if (uiMod) uiMod->OnEvent(eventID, controlID, value);
}

void UIScrollView::OnPositionChanged(engine::Vector2 normalized) {
    if (dragEventOn) SendEvent(UIEVENT::UISCROLLVIEW_ONVALUECHANGE, normalized);
}

template <class F>
void UIScrollView::WithFitClamp(F&& step) {
    // The saved type is written back after the step, so a change made inside the step would be
    // lost. OnLateUpdate therefore switches to Unrestricted after this has returned.
    const MovementType saved = movementType();
    if (constractDragOnFit && content()) {
        const engine::RectNode* view = viewRect();
        for (int a = 0; a < 2 && view; ++a) {
            const bool scrolls = a == 0 ? horizontal() : vertical();
            if (scrolls && content()->rect().size()[a] <= view->rect().size()[a])
                SetMovementType(MovementType::Clamped);
        }
    }
    step();
    SetMovementType(saved);
}

bool UIScrollView::IsCanDrag() const {
    const engine::RectNode* view = viewRect();
    if (!content() || !view) return false;
    if (horizontal()) return content()->rect().width > view->rect().width;
    if (vertical()) return content()->rect().height > view->rect().height;
    return false;
}

bool UIScrollView::CanAlignTo() const {
    return alignTo != ItemAlignTo::None && _contentLayout && content() &&
           content()->sceneObject()->childCount() > 0;
}

bool UIScrollView::PrimaryAndActive(const engine::PointerEventData& data) const {
    return data.button == engine::PointerButton::Left && isActiveAndEnabled();
}

bool UIScrollView::PointerInViewport(const engine::PointerEventData& data) const {
    const engine::RectNode* view = viewRect();
    return view && engine::RectUtility::RectangleContainsScreenPoint(*view, data.position,
                                                                     data.pressEventCamera());
}

void UIScrollView::OnBeginDrag(engine::PointerEventData& data) {
    if (!PrimaryAndActive(data)) return;
    engine::ScrollRect::OnBeginDrag(data);
    SendEvent(UIEVENT::UISCROLLVIEW_DRAG, 0);
    _isDragging = true;
    if (CanAlignTo()) {
        // A new drag breaks off a running glide and asks for a new stop prediction, which waits
        // until the drag has ended.
        _isClosing = false;
        _cacuTarget = true;
    }
}

void UIScrollView::OnDrag(engine::PointerEventData& data) {
    if (!PrimaryAndActive(data) || !PointerInViewport(data)) return;
    WithFitClamp([&] { engine::ScrollRect::OnDrag(data); });
    if (_forceClamp) ForceClamp();
}

void UIScrollView::OnEndDrag(engine::PointerEventData& data) {
    // Does not ask whether the component is enabled, so that a drag ending after it was disabled
    // still clears _isDragging.
    if (data.button != engine::PointerButton::Left) return;
    engine::ScrollRect::OnEndDrag(data);
    _isDragging = false;
    SendEvent(UIEVENT::UISCROLLVIEW_DRAG, 2);
}

void UIScrollView::OnLateUpdate() {
    WithFitClamp([&] { engine::ScrollRect::OnLateUpdate(); });
    if (!CanAlignTo()) return;
    const float size = content()->rect().size()[axis()];
    // Compared with the size at the last rebuild, so small changes add up: growing by 6 twice
    // makes 12 and triggers a rebuild.
    if (std::abs(size - _lastSize) > kEdgeResizeTolerance || alignTo != _lastAlignTo) {
        _lastSize = size;
        _lastAlignTo = alignTo;
        if (alignTo == ItemAlignTo::Target && alignTarget) {
            // Bringing the first or last item to the align point can take the content past its
            // usual bounds, so both kinds of clamping are turned off.
            constractDragOnFit = false;
            SetMovementType(MovementType::Unrestricted);
            ReCaculateTargetEdges();
        }
    }
    if (_isDragging && _forceClamp) ForceClamp();
    // Aligning needs at least one item between the outer edges.
    const bool hasEdges = alignTarget && _itemAlignEdges.size() >= 4;
    if (_startAlign) {
        _startAlign = false;
        if (alignTo == ItemAlignTo::Target && hasEdges) {
            _isClosing = true;
            const int len = int(_itemAlignEdges.size());
            // Item i ends at edge i + 2, because edge 0 is the content's start and edge 1 the
            // first item's start. With 5 items there are 8 edges, so a request for item 9 is
            // limited to edge 6, which is item 4.
            _itemIndex = std::clamp(_alignItemIndex + 2, 2, len - 2) - 2;
            _targetPos = TargetPosOfEdge(std::clamp(_alignItemIndex + 2, 0, len - 1));
        }
    }
    if (!_isDragging && _cacuTarget) {
        _cacuTarget = false;
        if (hasEdges) PredictStop();
    }
    if (_isClosing && alignTo == ItemAlignTo::Target) Glide();
}

float UIScrollView::ContentAxisPos() const {
    return content()->anchoredPosition()[axis()];
}

void UIScrollView::PlaceContentAxis(float p) {
    engine::Vector2 pos = content()->anchoredPosition();
    pos[axis()] = p;
    SetContentAnchoredPosition(pos);
}

// Repeats the late step's own inertia to find where the content would
// stop, aims at the item there, and puts the content back.
void UIScrollView::PredictStop() {
    if (velocity() == engine::Vector2::zero) {
        CaculateTargetPos();
        closingVelocity = {0.001f, 0.001f};
        return;
    }
    const engine::Vector2 start = content()->anchoredPosition();
    const float dt = engine::Time::unscaledDeltaTime();
    float v = velocity()[axis()];
    float p = start[axis()];
    // Each step slows the speed first and then moves, ending below 1 unit a second. With a time
    // step of 0 the speed would never fall, so the loop is skipped.
    for (int step = 0; dt > 0 && step < kMaxPredictionSteps; ++step) {
        v *= std::pow(decelerationRate(), dt);
        if (std::abs(v) < 1) break;
        p += dt * v;
        PlaceContentAxis(p);
    }
    // Has to run while the content stands at the predicted stop, because it reads the content's
    // position.
    CaculateTargetPos();
    // Kept before StopMovement clears it, so the glide carries on at the speed of the release.
    closingVelocity = velocity();
    StopMovement();
    SetContentAnchoredPosition(start);
}

void UIScrollView::Glide() {
    if (!_hasClosingAnim) {
        PlaceContentAxis(_targetPos);
        AlignFinish();
    } else {
        // SmoothDamp updates the speed through v, which is stored back so that the next frame
        // continues from it.
        float v = closingVelocity[axis()];
        const float p =
            engine::Mathf::SmoothDamp(ContentAxisPos(), _targetPos, v, elasticity(),
                                      engine::Mathf::Infinity, engine::Time::unscaledDeltaTime());
        closingVelocity[axis()] = v;
        PlaceContentAxis(p);
        // Once the glide is slower than 1 unit a second, the rest is closed in one step so that
        // the item ends exactly on target.
        if (std::abs(v) < 1) {
            closingVelocity[axis()] = 0;
            PlaceContentAxis(_targetPos);
            AlignFinish();
        }
    }
    if (_forceClamp) ForceClamp();
}

void UIScrollView::AlignFinish() {
    StopMovement();
    _isClosing = false;
    // Records where the content really landed, so that SetAlignItemIndex compares later requests
    // with it.
    _alignItemIndex = _itemIndex;
    SendEvent(UIEVENT::UISCROLLVIEW_ALIGNTOFINISH, _itemIndex);
}

// Needs alignTarget, content and _contentLayout, which OnLateUpdate checks before calling. The
// edges are the content's two ends, the first item's start, the middles of the gaps and the last
// item's end.
void UIScrollView::ReCaculateTargetEdges() {
    const int a = axis();
    const bool h = a == 0;
    const engine::RectNode* view = viewRect();
    if (view) {
        const engine::Vector3 local = view->InverseTransformPoint(alignTarget->position());
        const float centre =
            local[a] + alignTarget->rect().size()[a] * (0.5f - alignTarget->pivot()[a]);
        // Edges count from the content's start corner and positions are anchored
        // positions, so the align point is held in that frame: the same as the
        // viewport's own when its pivot sits where the content starts.
        const engine::Rect r = content()->rect();
        const engine::Vector3 start =
            view->InverseTransformPoint(content()->TransformPoint({r.xMin(), r.yMax(), 0}));
        _alignToPos = centre - (start[a] - content()->anchoredPosition()[a]);
    }
    // One size stands for all items, taken from the grid's cell or the first child, so the edges
    // fit only items of equal length.
    if (dynamic_cast<engine::GridLayoutGroup*>(_contentLayout)) {
        _itemSize = static_cast<engine::GridLayoutGroup*>(_contentLayout)->cellSize()[a];
    } else if (auto* first = content()->sceneObject()->GetChild(0)) {
        if (auto* r = first->nodeAs<engine::RectNode>()) _itemSize = r->rect().size()[a];
    }
    const float W = content()->rect().size()[a];
    const float b = _paddingSize.x;
    const float after = _paddingSize.y;
    const float s = _space;
    const float L = _itemSize;
    const float unit = s + L;
    // The content holds n items but only n - 1 gaps, so one spacing is added before dividing; the
    // 0.5 rounds to the nearest count. Three items of 100 with spacing 20 and padding 10 at both
    // ends make 360, and (360 + 20 - 20) / 120 gives 3.
    const int n = unit > 0 ? std::max(0, int((W + s - b - after) / unit + 0.5f)) : 0;
    const int itemNum = n + 2;
    _itemAlignEdges.assign(size_t(itemNum + 1), 0.0f);
    if (alignTo != ItemAlignTo::Target) return;
    // Vertical content runs downwards from its start, so its edges are stored as negative numbers.
    // Multiplying a stored edge by sign again gives back its plain distance.
    const float sign = h ? 1.0f : -1.0f;
    std::vector<float>& e = _itemAlignEdges;
    // For the three items above the horizontal edges are 0, 10, 120, 240, 350 and 360. Those near
    // the end are measured back from W, the others forward from the start.
    for (int k = 0; k <= itemNum; ++k) {
        float v;
        if (k == itemNum)
            v = W;
        else if (k == itemNum - 1)
            v = W - after;
        else if (k == itemNum - 2)
            v = W - after - L - s / 2;
        else if (k == 2)
            v = sign * e[1] + L + s / 2;
        else if (k == 1)
            v = b;
        else if (k == 0)
            v = 0;
        else
            v = sign * e[size_t(k - 1)] + L + s;
        e[size_t(k)] = sign * v;
    }
}

// Returns the content position that brings the middle of the item ending at edge i to the align
// point. Edges outside the items fall to the first or last item.
float UIScrollView::TargetPosOfEdge(int i) const {
    const std::vector<float>& e = _itemAlignEdges;
    const int len = int(e.size());
    if (len < 4) return ContentAxisPos();
    // The outer items have half a gap on one side only, and this takes it out. With the edges
    // above, the first middle is (120 + 10 - 10) / 2 = 60, and the last is 350 - (350 - 240 - 10)
    // / 2 = 300.
    const float half = horizontal() ? -_space / 2 : _space / 2;
    float c;
    if (i <= 2) {
        c = (e[2] + e[1] + half) / 2;
    } else if (i >= len - 2) {
        c = e[size_t(len - 2)] - (e[size_t(len - 2)] - e[size_t(len - 3)] + half) / 2;
    } else {
        c = (e[size_t(i)] + e[size_t(i - 1)]) / 2;
    }
    return _alignToPos - c;
}

// Picks the first edge at or beyond the align point for the content's present position. With the
// edges above, the align point at 180 and the content at -50, edge 3 lies at 190, so item 1 is
// chosen and its target is 180 - 180 = 0. Needs at least four edges for the index clamp to be
// valid.
void UIScrollView::CaculateTargetPos() {
    if (alignTo != ItemAlignTo::Target) return;
    const std::vector<float>& e = _itemAlignEdges;
    const int len = int(e.size());
    const float p = ContentAxisPos();
    int i = len - 1;
    for (int k = 0; k < len; ++k) {
        const bool before =
            horizontal() ? _alignToPos <= p + e[size_t(k)] : _alignToPos >= p + e[size_t(k)];
        if (before) {
            i = k;
            break;
        }
    }
    _itemIndex = std::clamp(i, 2, len - 2) - 2;
    _targetPos = TargetPosOfEdge(i);
    _isClosing = true;
    _hasClosingAnim = true;
}

// Holds the content between the positions that align the first and the last item. In the example
// above these are 120 and -120.
void UIScrollView::ForceClamp() {
    if (_itemAlignEdges.size() < 4 || !content()) return;
    const float first = TargetPosOfEdge(0);
    const float last = TargetPosOfEdge(int(_itemAlignEdges.size()) - 1);
    const float lo = horizontal() ? last : first;
    const float hi = horizontal() ? first : last;
    // std::clamp requires its bounds in order, which min and max ensure whatever the edges are.
    PlaceContentAxis(std::clamp(ContentAxisPos(), std::min(lo, hi), std::max(lo, hi)));
}

// Only notes the request; the next OnLateUpdate that can align carries it out. Repeating the
// current index and animation setting does nothing.
void UIScrollView::SetAlignItemIndex(int index, bool hasAnim) {
    if (index == _alignItemIndex && hasAnim == _hasClosingAnim) return;
    _alignItemIndex = index;
    _hasClosingAnim = hasAnim;
    _startAlign = true;
}

// Has no effect unless alignTo is already Target, so the mode has to be set first.
void UIScrollView::SetForceClamp(bool flag) {
    if (alignTo == ItemAlignTo::Target) _forceClamp = flag;
}

}  // namespace client
