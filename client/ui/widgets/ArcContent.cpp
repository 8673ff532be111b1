#include "client/ui/widgets/ArcContent.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace client {

namespace {

// Items this close to the centre, as a fraction of the width, are in focus.
constexpr float kFocusBand = 0.01f;
// Closer than this to the centre, items keep their horizontal place.
constexpr float kSpreadBand = 0.1f;

}  // namespace

void ArcContent::OnStart() {
    FindScrollView();
}

void ArcContent::FindScrollView() {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>(true);
}

void ArcContent::OnDestroy() {
    _moved = {};
}

// One subscription, however often the items are reset.
void ArcContent::ResetItems() {
    FindScrollView();
    if (!scrollView || !scrollView->content()) return;
    engine::RectNode* content = scrollView->content();
    _itemList.clear();
    const engine::SceneObject* c = content->sceneObject();
    for (size_t i = 0; i < c->childCount(); ++i)
        _itemList.emplace_back(c->GetChild(i)->nodeAs<engine::RectNode>());
    _moved = scrollView->onValueChanged().Subscribe([this](engine::Vector2) { Adjust(); });
    for (int pass = 0; pass < 2; ++pass) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        Adjust();
    }
}

void ArcContent::Adjust() {
    if (!scrollView) return;
    auto* view = scrollView->sceneObject()->nodeAs<engine::RectNode>();
    if (!view) return;
    // Read here, not at the first frame: a screen may reset the items in the
    // frame it is built, and the view may be resized later.
    _scrollViewWidth = view->rect().width;
    if (_scrollViewWidth <= 0) return;
    const float centre = view->rect().center().x;
    for (size_t i = 0; i < _itemList.size(); ++i) {
        engine::RectNode* item = _itemList[i].get();
        if (!item || item->sceneObject()->childCount() == 0) continue;
        engine::Node* visual = item->sceneObject()->GetChild(0)->node();
        const float x = view->InverseTransformPoint(item->position()).x;
        const float p = (x - centre) / _scrollViewWidth;
        const float a = std::abs(p);
        if (a <= kFocusBand && scrollView->uiMod)
            scrollView->uiMod->OnEvent(UIEVENT::ARCCONTENT_FOCUSON, scrollView->controlID,
                                       UIEventValue::Array{int(i)});
        engine::Vector3 lp = visual->localPosition();
        visual->SetLocalPosition({lp.x, p * p * arc + (1 - a) * yFactor, lp.z});
        const float s = 1 - a * scaleFactor;
        visual->SetLocalScale({s, s, 1});
        const float g = a < kSpreadBand ? 0 : (1 - a) * spaceFactor;
        lp = visual->localPosition();
        visual->SetLocalPosition({p > 0 ? g : -g, lp.y, 0});
    }
}

void UIContentScaler::OnStart() {
    if (content) scale = content->localScale().x;
}

void UIContentScaler::Zoom(float scaleDelta) {
    scale = std::clamp(scale + scaleDelta, scaleRange.x, scaleRange.y);
    if (content) content->SetLocalScale({scale, scale, scale});
}

void UIContentScaler::Move(const engine::Vector2& moveDelta) {
    if (content) content->SetAnchoredPosition(content->anchoredPosition() + moveDelta);
}

}  // namespace client
