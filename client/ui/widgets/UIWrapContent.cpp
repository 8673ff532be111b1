#include "client/ui/widgets/UIWrapContent.h"

#include <cmath>
#include <string>

#include "client/base/Debugger.h"
#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIGridLayoutGroup.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace client {

namespace {

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

engine::RectNode* UIWrapContent::rect() const {
    return sceneObject()->nodeAs<engine::RectNode>();
}

engine::SceneObject* UIWrapContent::ChildAt(int index) const {
    if (index < 0 || size_t(index) >= sceneObject()->childCount()) return nullptr;
    return sceneObject()->GetChild(size_t(index));
}

void UIWrapContent::OnCreate() {
    _scrollRect = GetComponentInParent<UIScrollView>(true);
    if (engine::RectNode* r = rect()) r->SetPivot({0, 1});
    if (_scrollRect) _scrollRect->dragEventOn = true;
}

void UIWrapContent::OnStart() {
    _newGoBak.clear();
    _inited = true;
    if (!_scrollRect) return;
    _isVertical = !_scrollRect->horizontal();
    if (const engine::RectNode* view = _scrollRect->viewRect())
        _viewSize = _isVertical ? view->rect().height : view->rect().width;
    _scrolled = _scrollRect->onValueChanged().Subscribe([this](engine::Vector2 n) { OnScroll(n); });
    InitItemSpace({});
    InitShowItem();
}

void UIWrapContent::OnDestroy() {
    _scrolled = {};
}

void UIWrapContent::InitItemSpace(const std::vector<engine::Ref<engine::RectNode>>& renderItems) {
    if (!renderItems.empty()) _renderItems = renderItems;
    _layoutGroup = GetComponent<engine::LayoutGroup>();
    if (!_layoutGroup) {
        Debugger::LogError("<UIWrapContent> {0}：缺少Layout!", {sceneObject()->name()});
        return;
    }
    _initPadding = _layoutGroup->padding();
    const int axis = _isVertical ? 1 : 0;
    if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(_layoutGroup)) {
        _constraintCount = std::max(1, grid->constraintCount());
        _space = grid->spacing()[axis];
        _itemSize = grid->cellSize()[axis] + _space;
        return;
    }
    _constraintCount = 1;
    auto* line = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(_layoutGroup);
    _space = line ? line->spacing() : 0;
    const engine::RectNode* first = _renderItems.empty() ? nullptr : _renderItems.front().get();
    if (!first) {
        Debugger::LogError("<UIWrapContent> {0}: no item template", {sceneObject()->name()});
        _itemSize = 0;
        return;
    }
    const bool drives =
        line && (_isVertical ? line->childControlHeight() : line->childControlWidth());
    const float entry =
        drives ? engine::LayoutUtility::GetPreferredSize(
                     *first, _isVertical ? engine::Axis::Vertical : engine::Axis::Horizontal)
               : first->rect().size()[axis];
    _itemSize = entry + _space;
}

int UIWrapContent::CalculateData() {
    const int units = int(std::ceil((_viewSize + _space) / _itemSize)) + 2;
    const int show = std::min(_constraintCount * units, _dataNum);
    _currUnitIndex = _initUnitIndex = units;
    _initUnitSize = _itemSize * float(CeilDiv(show, _constraintCount)) - _space;
    return show;
}

void UIWrapContent::InitShowItem() {
    if (MeasureFailed()) return;
    if (_renderItems.empty() || !_renderItems.front()) {
        Debugger::LogError("<UIWrapContent> {0}: no item template", {sceneObject()->name()});
        return;
    }
    _lastDelta = 0;
    const int show = CalculateData();
    std::erase_if(_newGoBak, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    for (int index = 0; index < show; ++index) {
        if (size_t(index) < _newGoBak.size()) {
            engine::SceneObject* item = _newGoBak[size_t(index)].get();
            item->SetActive(true);
            item->SetSiblingIndex(index);
            continue;
        }
        const engine::RectNode* tmpl = _renderItems[size_t(index) % _renderItems.size()].get();
        if (!tmpl) tmpl = _renderItems.front().get();
        engine::SceneObject* item = engine::Instantiate(*tmpl->sceneObject(), sceneObject(), false);
        if (!item) continue;
        item->SetName(tmpl->sceneObject()->name() + "_" + std::to_string(index));
        item->SetSiblingIndex(index);
        _newGoBak.emplace_back(item);
    }
    for (size_t i = size_t(show); i < _newGoBak.size(); ++i) _newGoBak[i]->SetActive(false);
    for (int i = 0; i < show; ++i) UpdateItem(i, ChildAt(i));
    CalcuContentSize();
    UpdatePadding();
    if (_scrollRect && _scrollRect->uiMod)
        _scrollRect->uiMod->OnEvent(UIEVENT::WRAPCONTENT_ONINITDONE, _scrollRect->controlID, 0);
}

void UIWrapContent::UpdateItem(int dataIndex, engine::SceneObject* item) {
    if (!item) return;
    if (auto* grid = dynamic_cast<UIGridLayoutGroup*>(_layoutGroup)) grid->SetAligment();
    if (dataIndex >= _dataNum) {
        item->SetActive(false);
        return;
    }
    item->SetActive(true);
    if (_scrollRect && _scrollRect->uiMod)
        _scrollRect->uiMod->OnEvent(UIEVENT::WRAPCONTENT_ONITEMUPDATE, _scrollRect->controlID,
                                    UIEventValue::Array{dataIndex, item});
}

void UIWrapContent::CalcuContentSize() {
    if (!_initPadding) return;
    _dataUnitCount = CeilDiv(_dataNum, _constraintCount);
    const float padding = _isVertical ? float(_initPadding->top + _initPadding->bottom)
                                      : float(_initPadding->left + _initPadding->right);
    _contentSize = _itemSize * float(_dataUnitCount) - _space + padding;
}

void UIWrapContent::UpdatePadding() {
    if (!_layoutGroup || !_initPadding) return;
    const engine::RectOffset& cfg = *_initPadding;
    engine::RectOffset p = cfg;
    const int lead = int(_itemSize * float(_currUnitIndex - _initUnitIndex)) +
                     (_isVertical ? cfg.top : cfg.left);
    const int trail = int(std::max(0.0f, _contentSize - float(lead) - _initUnitSize) +
                          float(_isVertical ? cfg.bottom : cfg.right));
    if (_isVertical) {
        p.top = lead;
        p.bottom = trail;
    } else {
        p.left = lead;
        p.right = trail;
    }
    _layoutGroup->SetPadding(p);
}

void UIWrapContent::OnScroll(engine::Vector2 normalized) {
    if (MeasureFailed() || !_initPadding) return;
    const int axis = _isVertical ? 1 : 0;
    const float n = normalized[axis];
    const float d = std::abs(rect()->anchoredPosition()[axis]);
    const float k = float(_currUnitIndex - _initUnitIndex);
    const engine::RectOffset& cfg = *_initPadding;
    const bool towardsEnd = _isVertical ? n < _lastDelta : n > _lastDelta;
    if (towardsEnd) {
        const float lead = float(_isVertical ? cfg.top : cfg.left);
        const float dd = d - (_itemSize * (k + 1) + lead);
        if (dd > 0) ExchangeChild(dd, true);
    } else {
        const float trail = float(_isVertical ? cfg.bottom : cfg.right);
        const float dd = d - (_itemSize * k + trail);
        if (dd < 0) ExchangeChild(dd, false);
    }
    _lastDelta = std::clamp(n, 0.0f, 1.0f);
}

void UIWrapContent::ExchangeChild(float distance, bool forwards) {
    const int cc = _constraintCount;
    const int count = std::min(int(sceneObject()->childCount()), _initUnitIndex * cc);
    if (count < cc) return;
    const engine::Vector2 step =
        _isVertical ? engine::Vector2(0, -_itemSize) : engine::Vector2(_itemSize, 0);
    const int times = int(std::ceil(std::abs(distance) / _itemSize));
    for (int t = 0; t < times; ++t) {
        if (forwards) {
            if (_currUnitIndex >= _dataUnitCount) return;
            _currUnitIndex += 1;
            for (int j = 0; j < cc; ++j) {
                auto* moving = ChildAt(j)->nodeAs<engine::RectNode>();
                auto* last = ChildAt(count - cc + j)->nodeAs<engine::RectNode>();
                if (moving && last) moving->SetAnchoredPosition(last->anchoredPosition() + step);
                UpdateItem(j + cc * (_currUnitIndex - 1), ChildAt(j));
            }
            for (int j = 0; j < cc; ++j) ChildAt(0)->SetSiblingIndex(count - 1);
        } else {
            if (_initUnitIndex >= _currUnitIndex) return;
            _currUnitIndex -= 1;
            for (int j = 0; j < cc; ++j) {
                auto* moving = ChildAt(count - cc + j)->nodeAs<engine::RectNode>();
                auto* first = ChildAt(j)->nodeAs<engine::RectNode>();
                if (moving && first) moving->SetAnchoredPosition(first->anchoredPosition() - step);
                UpdateItem(j + cc * (_currUnitIndex - _initUnitIndex), ChildAt(count - cc + j));
            }
            for (int j = 0; j < cc; ++j) ChildAt(count - 1)->SetSiblingIndex(0);
        }
        UpdatePadding();
    }
}

void UIWrapContent::SetDataNum(int dataNum, bool forceReCreate, bool updateItem) {
    const int old = _dataNum;
    _dataNum = std::max(0, dataNum);
    if (!_inited) return;
    if (forceReCreate) {
        if (_scrollRect) {
            if (_isVertical)
                _scrollRect->SetVerticalNormalizedPosition(1);
            else
                _scrollRect->SetHorizontalNormalizedPosition(0);
        }
        InitShowItem();
        return;
    }
    if (MeasureFailed()) return;
    if (_dataNum < old) {
        const int remembered = _currUnitIndex;
        CalculateData();
        _currUnitIndex =
            std::max(_initUnitIndex, std::min(CeilDiv(_dataNum, _constraintCount), remembered));
    } else {
        _initUnitSize =
            _itemSize * float(CeilDiv(std::min(_constraintCount * _initUnitIndex, _dataNum),
                                      _constraintCount)) -
            _space;
    }
    CalcuContentSize();
    UpdatePadding();
    if (updateItem) UpdateAllShowItem();
}

void UIWrapContent::UpdateAllShowItem() {
    const int cc = _constraintCount;
    for (int u = 0; u < _initUnitIndex; ++u) {
        const int dataUnit = _currUnitIndex - _initUnitIndex + u;
        for (int j = 0; j < cc; ++j) {
            engine::SceneObject* child = ChildAt(u * cc + j);
            if (!child) return;
            UpdateItem(j + dataUnit * cc, child);
        }
    }
}

void UIWrapContent::DestroyOldItem() {
    for (const auto& item : _newGoBak) {
        if (item) engine::Object::Destroy(item.get());
    }
    _newGoBak.clear();
}

}  // namespace client
