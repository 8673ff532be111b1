#include "client/ui/widgets/UIWrapVarContent.h"

#include <cmath>

#include "client/base/Debugger.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"

namespace client {

namespace {

// Scroll positions this close to the measured value move nothing.
constexpr float kScrollDeadZone = 10;

float Top(const engine::RectNode& r) {
    return r.anchoredPosition().y;
}
float Height(const engine::RectNode& r) {
    return r.rect().height;
}
void SetTop(engine::RectNode& r, float top) {
    r.SetAnchoredPosition({r.anchoredPosition().x, top});
}

}  // namespace

engine::RectNode* UIWrapVarContent::rect() const {
    return sceneObject()->nodeAs<engine::RectNode>();
}

float UIWrapVarContent::ContentHeight() const {
    return rect()->rect().height;
}

void UIWrapVarContent::SetContentHeight(float h) {
    rect()->SetSizeWithCurrentAnchors(engine::Axis::Vertical, h);
}

void UIWrapVarContent::SetContentY(float y) {
    const engine::Vector2 p{rect()->anchoredPosition().x, y};
    if (_scrollRect && _scrollRect->content() == rect())
        _scrollRect->SetContentPos(p);
    else
        rect()->SetAnchoredPosition(p);
}

void UIWrapVarContent::SetNormalized(float n) {
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(n);
}

engine::RectNode* UIWrapVarContent::RingItem(int i) const {
    if (_currGONum <= 0 || i < 0 || i >= _currGONum) return nullptr;
    return _itemList[size_t((_gameObjectHead + i) % _currGONum)].get();
}

// Done once, at the first frame or the first operation, whichever comes first,
// so that fields set after the component was added count.
bool UIWrapVarContent::Setup() {
    if (_setUp) return _usable;
    _setUp = true;
    if (!_scrollRect) _scrollRect = GetComponentInParent<UIScrollView>(true);
    if (_maxGONum < 1 || _renderItems.empty() || !_renderItems.front()) {
        Debugger::LogError(
            "<UIWrapVarContent> {0}: needs an item template and _maxGONum of 1 or more",
            {sceneObject()->name()});
        return false;
    }
    if (_scrollRect) {
        _scrollRect->dragEventOn = true;
        _isVertical = !_scrollRect->horizontal();
        if (const engine::RectNode* view = _scrollRect->viewRect())
            _viewSize = _isVertical ? view->rect().height : view->rect().width;
        _scrolled =
            _scrollRect->onValueChanged().Subscribe([this](engine::Vector2 n) { OnScroll(n); });
    }
    rect()->SetPivot(growsUp() ? engine::Vector2(0, 0) : engine::Vector2(0, 1));
    _renderItems.front()->SetPivot({0, 1});
    _itemList.assign(size_t(_maxGONum), {});
    _topBottomIndex = {1, 1};
    _usable = true;
    InitItemStart();
    return true;
}

void UIWrapVarContent::OnStart() {
    Setup();
}

void UIWrapVarContent::OnDestroy() {
    _scrolled = {};
}

void UIWrapVarContent::Send(int index, engine::Object* item) {
    if (_scrollRect && _scrollRect->uiMod)
        _scrollRect->uiMod->OnEvent(UIEVENT::UIEVENT_UIWRAPVARCONTENT_ADD, _scrollRect->controlID,
                                    UIEventValue::Array{index, item});
}

void UIWrapVarContent::AddNumber(int num) {
    if (!Setup() || num <= 0) return;
    _lastMaxNum = _currMaxNum;
    _currMaxNum += num;
    InitItemStart();
}

void UIWrapVarContent::SetNumber(int num) {
    if (!Setup() || num < _currMaxNum) return;
    _lastMaxNum = _currMaxNum;
    _currMaxNum = num;
    InitItemStart();
}

void UIWrapVarContent::DeleteNumber(int num) {
    if (!Setup() || num < 0 || num > _currMaxNum) return;
    _lastMaxNum = _currMaxNum;
    _currMaxNum -= num;
    InitItemStart();
}

void UIWrapVarContent::InitItemStart() {
    if (_currMaxNum < _lastMaxNum) {
        for (const auto& item : _itemList) {
            if (item) item->sceneObject()->SetActive(false);
        }
        _gameObjectHead = 0;
        _topBottomIndex = {1, 1};
        _panelHight = {0, 1};
        _currGONum = 0;
        _lastMaxNum = _currMaxNum - std::min(_currMaxNum, _maxGONum);
    }
    while (_lastMaxNum != _currMaxNum) {
        if (_currGONum >= std::min(_currMaxNum, _maxGONum)) {
            while (_lastMaxNum < _currMaxNum) {
                const int before = _lastMaxNum;
                ItemChangeLocation(!growsUp());
                if (_lastMaxNum == before) _lastMaxNum = _currMaxNum;  // nothing left to turn
            }
            return;
        }
        if (_currGONum > 0) _topBottomIndex[1] += 1;
        engine::Ref<engine::RectNode>& slot = _itemList[size_t(_currGONum)];
        if (!slot) {
            const engine::RectNode& tmpl = *_renderItems.front();
            engine::SceneObject* made =
                engine::Instantiate(*tmpl.sceneObject(), sceneObject(), false);
            if (!made) return;
            slot = made->nodeAs<engine::RectNode>();
        }
        slot->sceneObject()->SetActive(true);
        engine::RectNode* item = slot.get();
        Send(_topBottomIndex[1], item);
        ItemLocationInformation(*item);
        _currGONum += 1;
        _lastMaxNum += 1;
    }
}

void UIWrapVarContent::ItemLocationInformation(engine::RectNode& item) {
    if (!_isVertical) return;
    const float h = Height(item);
    float H = h;
    if (_currGONum == 0) {
        SetTop(item, growsUp() ? h : 0);
    } else {
        const engine::RectNode& prev = *_itemList[size_t(_currGONum - 1)];
        SetTop(item, growsUp() ? Top(prev) + h + _space : Top(prev) - Height(prev) - _space);
        H = ContentHeight() + h + _space;
    }
    SetContentHeight(H);
    if (!growsUp() && H > _panelHight[0]) _panelHight = {H, float(_currGONum + 1)};
}

void UIWrapVarContent::ItemChangeLocation(bool isScrollToBottomOrRight) {
    if (_maxGONum >= _currMaxNum) return;
    const bool allProcessed = _lastMaxNum == _currMaxNum;
    if (_topBottomIndex[1] == _lastMaxNum || allProcessed) {
        if (_isVertical) {
            const bool towardsEnd = growsUp() != isScrollToBottomOrRight;
            if (towardsEnd) {
                if (_topBottomIndex[1] == _currMaxNum && _topBottomIndex[1] == _lastMaxNum) return;
                ItemChangeLocFunc(+1);
            } else {
                if (_topBottomIndex[0] <= 1 && allProcessed) return;
                if (_topBottomIndex[0] > 1) ItemChangeLocFunc(-1);
            }
        }
        if (_lastMaxNum == _currMaxNum) return;
    } else {
        Send(-1, nullptr);
    }
    _lastMaxNum += 1;
}

void UIWrapVarContent::ItemChangeLocFunc(int dir) {
    if (_currGONum <= 0) return;
    _topBottomIndex[0] += dir;
    _topBottomIndex[1] += dir;
    const int n = _currGONum;
    const int headPos = _gameObjectHead;
    const int tailPos = (_gameObjectHead + n - 1) % n;
    engine::RectNode* moving = _itemList[size_t(dir > 0 ? headPos : tailPos)].get();
    engine::RectNode* reference = _itemList[size_t(dir > 0 ? tailPos : headPos)].get();
    Send(dir > 0 ? _topBottomIndex[1] : _topBottomIndex[0], moving->sceneObject());
    const engine::RectNode& head = *_itemList[size_t(headPos)];
    const engine::RectNode& tail = *_itemList[size_t(tailPos)];
    if (growsUp())
        SetTop(*moving, Top(*reference) + (Height(head) + _space) * float(dir));
    else
        SetTop(*moving, Top(*reference) - (Height(tail) + _space) * float(dir));
    if (dir < 0) {
        _gameObjectHead = tailPos;
        return;
    }
    const float reach = growsUp() ? Top(*moving) : Height(*moving) - Top(*moving);
    if (ContentHeight() < reach) {
        const float H = growsUp() ? reach : ContentHeight() + Height(*moving) + _space;
        SetContentHeight(H);
        _panelHight = {H, float(_topBottomIndex[1])};
    }
    _gameObjectHead = (_gameObjectHead + 1) % n;
}

void UIWrapVarContent::OnScroll(engine::Vector2 normalized) {
    if (!_usable || !_isVertical || _currMaxNum < _maxGONum || _currGONum <= 0) return;
    const float b = std::abs(rect()->anchoredPosition().y);
    const float n = normalized.y;
    const engine::RectNode& head = *RingItem(0);
    const engine::RectNode& tail = *RingItem(_currGONum - 1);
    float c, e, d;
    if (!growsUp()) {
        c = std::abs(Top(head));
        e = b - std::abs(Top(head) - Height(head));
        d = std::abs(Top(tail)) - _viewSize - b;
    } else {
        c = Height(tail);
        e = Top(tail) - Height(tail) - _viewSize - b;
        d = b - Top(head);
    }
    if (std::abs(b - c) < kScrollDeadZone) return;
    if (n < _lastDelta) {
        if (e >= 0) ItemChangeLocation(true);
    } else if (d >= 0) {
        ItemChangeLocation(false);
    }
    _lastDelta = std::clamp(n, 0.0f, 1.0f);
}

bool UIWrapVarContent::LocationScrollTo(int index) {
    if (!Setup() || !_isVertical) return false;
    engine::RectNode* item = RingItem(index - _topBottomIndex[0]);
    if (!item) return false;
    SetContentY(growsUp() ? Height(*item) - Top(*item) : -Top(*item));
    return true;
}

void UIWrapVarContent::ScrollTo(int index) {
    if (!Setup() || index < 1 || index > _currMaxNum) return;
    const bool down = !growsUp();
    auto shown = [&] { return down ? _topBottomIndex[0] : _topBottomIndex[1]; };
    while (index != shown()) {
        const int before = shown();
        ItemChangeLocation(down ? before < index : before > index);
        if (down && _topBottomIndex[1] == _currMaxNum && LocationScrollTo(index)) return;
        if (!down && (_topBottomIndex[0] == 1 || _topBottomIndex[0] == index) &&
            LocationScrollTo(index))
            return;
        if (shown() == before) break;  // the ring holds every entry, or an end is reached
    }
    LocationScrollTo(index);
}

void UIWrapVarContent::RingStepsUntil(bool towardsEnd) {
    const bool arg = towardsEnd ? !growsUp() : growsUp();
    for (;;) {
        const int before = towardsEnd ? _topBottomIndex[1] : _topBottomIndex[0];
        if (towardsEnd ? before >= _currMaxNum : before <= 1) return;
        ItemChangeLocation(arg);
        if ((towardsEnd ? _topBottomIndex[1] : _topBottomIndex[0]) == before) return;
    }
}

void UIWrapVarContent::ScrollHowMove(int topOrBottom) {
    if (!Setup() || _currGONum <= 0) return;
    const int t = _topBottomIndex[0];
    const int l = _topBottomIndex[1];
    if (l - _maxGONum + 1 != t) return;
    const bool towardsStart = growsUp() ? topOrBottom == 0 : topOrBottom == 1;
    if (towardsStart) {
        if (_maxGONum < t - 1) {
            for (const auto& item : _itemList) {
                if (item) item->sceneObject()->SetActive(false);
            }
            _gameObjectHead = 0;
            _currGONum = 0;
            _panelHight = {0, 0};
            _topBottomIndex = {1, 1};
            for (int i = 0; i < _maxGONum; ++i) {
                engine::RectNode* item = _itemList[size_t(i)].get();
                item->sceneObject()->SetActive(true);
                Send(i + 1, item->sceneObject());
                ItemLocationInformation(*item);
                _currGONum += 1;
                if (_panelHight[0] >= _viewSize) break;
            }
            // Upward lists never measure _panelHight; they end with the whole ring placed.
            _topBottomIndex[1] = _currGONum;
            SetNormalized(float(topOrBottom));
            return;
        }
        RingStepsUntil(false);
    } else {
        const int lastAtPeak = int(_panelHight[1]);
        if (_maxGONum < _currMaxNum - l && lastAtPeak >= _maxGONum) {
            _gameObjectHead = 0;
            _topBottomIndex = {lastAtPeak - _maxGONum + 1, lastAtPeak};
            _lastMaxNum = _currMaxNum;
            SetContentHeight(_panelHight[0]);
            for (int k = _maxGONum - 1; k >= 0; --k) {
                engine::RectNode& item = *_itemList[size_t(k)];
                Send(_topBottomIndex[0] + k, item.sceneObject());
                if (!_isVertical) continue;
                if (k == _maxGONum - 1) {
                    SetTop(item, growsUp() ? _panelHight[0] : Height(item) - _panelHight[0]);
                } else {
                    const engine::RectNode& next = *_itemList[size_t(k + 1)];
                    SetTop(item, growsUp() ? Top(next) - _space - Height(next)
                                           : Top(next) + _space + Height(item));
                }
            }
            RingStepsUntil(true);
            SetNormalized(float(topOrBottom));
            return;
        }
        RingStepsUntil(true);
    }
    SetNormalized(float(topOrBottom));
}

}  // namespace client
