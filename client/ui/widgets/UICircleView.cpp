/*
 * Lays list items out on a circle seen from the side and recycles them as the circle turns. An
 * item's angle is worldAngle plus its fixed localAngle, so turning changes one number. MoveToIndex
 * places the first item, and RefreshList grows the row from there; _renderItems stays ordered by
 * angle, lowest in front. Dragging changes worldAngle, release sets a target that OnFixedUpdate
 * glides to, and OnUpdate refreshes and places the items while isMoving is set.
 * UICircleView_LinkLine listens for each placement and stretches a line between two nodes.
 */
#include "client/ui/widgets/UICircleView.h"

#include <cmath>

#include "client/base/Debugger.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/events/PointerEventData.h"

namespace client {

namespace {

// A refresh adds or removes at most this many items.
constexpr int kMaxRefreshSteps = 100;
// The glide ends this close to its step.
constexpr float kGlideTolerance = 0.01f;

}  // namespace

void UICircleView::Send(int eventID, const UIEventValue& value) {
    if (scrollView && scrollView->uiMod)
        scrollView->uiMod->OnEvent(eventID, scrollView->controlID, value);
}

// A view cloned from a template has its settings at creation; one built in
// code gets them after, so the first frame looks again. Each error once.
void UICircleView::CheckSettings() {
    if (stepAngle < 0 && !_stepErrorLogged) {
        _stepErrorLogged = true;
        Debugger::LogError("间距错误");
    }
    if (viewRange.x >= viewRange.y && !_rangeErrorLogged) {
        _rangeErrorLogged = true;
        Debugger::LogError("视窗范围错误");
    }
}

void UICircleView::OnCreate() {
    CheckSettings();
}

void UICircleView::OnStart() {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>(true);
    if (scrollView) {
        // The circle works out item positions itself, so the scroll view's own inertia is switched
        // off. The stretched, centred content and the items' centred anchors make x = 0 the
        // middle.
        scrollView->SetInertia(false);
        scrollView->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        if (engine::RectNode* c = scrollView->content()) {
            c->SetAnchorMin({0, 0});
            c->SetAnchorMax({1, 1});
            c->SetPivot({0.5f, 0.5f});
        }
    }
    CheckSettings();
    worldAngle = targetWolrdAngle = 0;
    isMoving = false;
}

void UICircleView::OnUpdate() {
    if (!isMoving) return;
    RefreshList();
    UpdatePosAndScale();
}

void UICircleView::OnFixedUpdate() {
    if (isDraging || !isMoving) return;
    // Covers a fraction of the remaining way, so it slows down and needs the tolerance to finish:
    // alignSpeed 5 and a 0.02 s step cover a tenth each time.
    worldAngle = engine::Mathf::Lerp(worldAngle, targetWolrdAngle,
                                     alignSpeed * engine::Time::fixedDeltaTime());
    if (std::abs(worldAngle - targetWolrdAngle) < kGlideTolerance) isMoving = false;
}

void UICircleView::UpdatePosAndScale() {
    for (Item& item : _renderItems) {
        item.angle = worldAngle + item.localAngle;
        if (!item.rectTrans) continue;
        const float rad = item.angle * engine::Mathf::Deg2Rad;
        item.rectTrans->SetAnchoredPosition({std::cos(rad) * radius, 0});
        // s runs from 0 at 270° to 1 at 90°, where the item is in the middle. With scaleAttenA and
        // scaleAttenB both 0.5, the scale is 1 at 270° and 1/2 at 90°.
        const float s = (std::sin(rad) + 1) / 2;
        const float scale = 1 / (s * scaleAttenB + s * s * scaleAttenA + 1);
        item.rectTrans->SetLocalScale({scale, scale, scale});
        const bool visible =
            viewRange.x - stepAngle < item.angle && item.angle < viewRange.y + stepAngle;
        item.rectTrans->sceneObject()->SetActive(visible);
    }
    // Raised after the whole row is placed, so listeners read positions of the same frame.
    _onPosAndScaleUpdate.Raise();
}

void UICircleView::RefreshList() {
    // A list that does not loop clears a flag when it reaches that end. Without the flags,
    // RefreshStep would keep reporting work there until the step limit.
    _needCheckNextMin = _needCheckNextMax = true;
    for (int step = 1; step <= kMaxRefreshSteps; ++step) {
        if (!RefreshStep()) return;
        if (step == kMaxRefreshSteps) Debugger::LogError("列表更新错误");
    }
}

bool UICircleView::RefreshStep() {
    if (dataCount == 0) {
        PoolAll();
        return false;
    }
    // New items are placed next to existing ones, so an empty row stays empty until MoveToIndex
    // puts one in.
    if (_renderItems.empty()) return false;
    const float low = viewRange.x - stepAngle;
    const float high = viewRange.y + stepAngle;
    auto angleOf = [this](const Item& i) { return worldAngle + i.localAngle; };
    // Items are removed only when no drag is going on; during a drag the row can only grow.
    if (!isDraging) {
        if (angleOf(_renderItems.front()) < low) {
            Pool(_renderItems.front());
            _renderItems.pop_front();
            return true;
        }
        if (angleOf(_renderItems.back()) > high) {
            Pool(_renderItems.back());
            _renderItems.pop_back();
            return true;
        }
        if (_renderItems.empty()) return false;
    }
    const Item first = _renderItems.front();
    const Item last = _renderItems.back();
    // Adding starts inside viewRange but removal only a full step outside it, so a new item is not
    // removed at once. With viewRange.x = 0 and stepAngle = 30, a front item at 10 gets a
    // neighbour at -20, still above the removal bound of -30.
    if (angleOf(first) > viewRange.x && _needCheckNextMin) {
        int index = first.index - 1;
        // Indices run from 1 to dataCount. With five entries and looping, the item before 1 is 5,
        // and on the other side the one after 5 is 1.
        if (first.index < 2) {
            if (!isLoop) {
                _needCheckNextMin = false;
                return true;
            }
            index = dataCount;
        }
        Item item = TakeItem();
        item.localAngle = first.localAngle - stepAngle;
        item.angle = angleOf(item);
        AssignIndex(item, index);
        _renderItems.push_front(item);
        return true;
    }
    if (angleOf(last) < viewRange.y && _needCheckNextMax) {
        int index = last.index + 1;
        if (index > dataCount) {
            if (!isLoop) {
                _needCheckNextMax = false;
                return true;
            }
            index = 1;
        }
        Item item = TakeItem();
        item.localAngle = last.localAngle + stepAngle;
        item.angle = angleOf(item);
        AssignIndex(item, index);
        _renderItems.push_back(item);
        return true;
    }
    return false;
}

UICircleView::Item UICircleView::TakeItem() {
    if (!_cacheItems.empty()) {
        Item item = _cacheItems.back();
        _cacheItems.pop_back();
        // A pooled item whose node is gone is dropped, and a new one is made below.
        if (item.rectTrans) {
            item.rectTrans->sceneObject()->SetActive(true);
            return item;
        }
    }
    Item item;
    engine::SceneObject* parent =
        scrollView && scrollView->content() ? scrollView->content()->sceneObject() : sceneObject();
    if (itemGo) {
        if (engine::SceneObject* made = engine::Instantiate(*itemGo, parent, false)) {
            made->SetActive(true);
            item.rectTrans = made->nodeAs<engine::RectNode>();
            if (item.rectTrans) {
                item.rectTrans->SetAnchorMin({0.5f, 0.5f});
                item.rectTrans->SetAnchorMax({0.5f, 0.5f});
            }
        }
    }
    return item;
}

void UICircleView::Pool(Item item) {
    if (item.rectTrans) item.rectTrans->sceneObject()->SetActive(false);
    _cacheItems.push_back(item);
}

void UICircleView::PoolAll() {
    while (!_renderItems.empty()) {
        Pool(_renderItems.back());
        _renderItems.pop_back();
    }
}

void UICircleView::AssignIndex(Item& item, int index) {
    // Pooled items keep their index, so one that gets the same index back sends no update. The
    // event goes out before the item is placed.
    if (item.index == index) return;
    item.index = index;
    engine::Object* rect = item.rectTrans.get();
    Send(UIEVENT::UICIRCLEVIEW_ITEM_UPDTATE, UIEventValue::Array{index, rect});
}

void UICircleView::SetDataCount(int num, bool loop) {
    // Only stores the values; the row follows at the next refresh, from MoveToIndex or while
    // moving.
    dataCount = std::max(num, 0);
    isLoop = loop;
}

void UICircleView::MoveToIndex(int index) {
    if (index < 1 || index > dataCount) return;
    PoolAll();
    worldAngle = targetWolrdAngle = 0;
    currIndex = index;
    Item item = TakeItem();
    // worldAngle has just been reset to 0, so the local angle equals the real one and the chosen
    // item sits exactly at alignAngle.
    item.localAngle = alignAngle;
    item.angle = alignAngle;
    AssignIndex(item, index);
    _renderItems.push_back(item);
    RefreshList();
    UpdatePosAndScale();
    Send(UIEVENT::UICIRCLEVIEW_SELECTED, UIEventValue::Array{currIndex});
}

void UICircleView::OnBeginDrag(engine::PointerEventData&) {
    isDraging = isMoving = true;
    _dragBeginWorldAngle = worldAngle;
    if (!isLoop) {
        // The limits leave a quarter step beyond the end items. With stepAngle 30, currIndex 3 and
        // ten entries they are 67.5 and 217.5, that is 2.25 and 7.25 steps.
        _dragLeftLimit = stepAngle * (float(currIndex) - 0.75f);
        _dragRightLimit = stepAngle * (float(dataCount - currIndex) + 0.25f);
    }
}

void UICircleView::OnDrag(engine::PointerEventData& data) {
    const float d = data.delta.x * dragSpeed * engine::Time::deltaTime();
    if (!isLoop && !_renderItems.empty()) {
        const float turn = std::abs(d + worldAngle - _dragBeginWorldAngle);
        if ((d > 0 && turn > _dragLeftLimit) || (d < 0 && turn > _dragRightLimit)) return;
    }
    worldAngle += d;
}

void UICircleView::OnEndDrag(engine::PointerEventData&) {
    isDraging = false;
    // Snaps to the nearest whole step, so a release at 67.5 with stepAngle 30 glides back to 60.
    // The selection is sent now, before the glide ends, and only if it changed.
    targetWolrdAngle = stepAngle != 0 ? stepAngle * std::round(worldAngle / stepAngle) : worldAngle;
    const Item* selected = GetAlignItem();
    if (selected && selected->index != currIndex) {
        currIndex = selected->index;
        Send(UIEVENT::UICIRCLEVIEW_SELECTED, UIEventValue::Array{currIndex});
    }
}

const UICircleView::Item* UICircleView::GetAlignItem() const {
    const Item* best = nullptr;
    float bestDistance = 0;
    for (const Item& item : _renderItems) {
        // Computed afresh, as item.angle is updated only when items are placed and may lag behind
        // worldAngle.
        const float angle = worldAngle + item.localAngle;
        if (angle < viewRange.x || angle > viewRange.y) continue;
        const float distance = std::abs(std::fmod(angle, 360.0f) - alignAngle);
        // On equal distance the later item, with the higher angle, wins. The returned pointer
        // refers into _renderItems, so it is for use before the row changes.
        if (!best || distance <= bestDistance) {
            best = &item;
            bestDistance = distance;
        }
    }
    return best;
}

int UICircleView::GetAlignIndex() const {
    const Item* item = GetAlignItem();
    return item ? item->index : -1;
}

void UICircleView_LinkLine::OnCreate() {
    Setup();
}

void UICircleView_LinkLine::OnStart() {
    Setup();
}

// At creation when the template set the fields, else at the first frame.
void UICircleView_LinkLine::Setup() {
    // Runs from both OnCreate and OnStart; an active subscription shows that the work is done, so
    // the line is not subscribed twice.
    if (_moved.active() || !circleView) return;
    _rectTrans = sceneObject()->nodeAs<engine::RectNode>();
    if (_rectTrans) {
        _rectTrans->SetAnchorMin({0, 0.5f});
        _rectTrans->SetAnchorMax({0, 0.5f});
        _rectTrans->SetPivot({1, 0.5f});
    }
    if (parent) sceneObject()->SetParent(parent->sceneObject(), true);
    if (circleView) _moved = circleView->onPosAndScaleUpdate().Subscribe([this] { UpdateSize(); });
}

void UICircleView_LinkLine::OnDestroy() {
    // Ends the subscription, whose callback holds this object's pointer.
    _moved = {};
}

void UICircleView_LinkLine::UpdateSize() {
    if (!_rectTrans || !sceneObject()->activeInHierarchy() || !target || !parent) return;
    _rectTrans->SetAnchoredPosition({0, 0});
    const engine::Vector3 ps = parent->localScale();
    // A zero scale cannot be inverted below, so the line is hidden instead.
    if (ps.x == 0 || ps.y == 0) {
        _rectTrans->SetLocalScale({0, 0, 0});
        return;
    }
    // Cancels the parent's scale, so the width set below is not scaled by it.
    _rectTrans->SetLocalScale({1 / ps.x, 1 / ps.y, 0});
    // Distance between the centres minus half of each scaled width: centres 200 apart, a parent
    // 100 wide at scale 1 and a target 80 wide at scale 0.5 leave 200 - 70 = 130.
    const float gap =
        std::abs(target->localPosition().x - parent->localPosition().x) -
        (parent->rect().width * ps.x + target->rect().width * target->localScale().x) / 2;
    _rectTrans->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, gap);
}

}  // namespace client
