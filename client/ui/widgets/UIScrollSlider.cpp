/*
 * Keeps a slider and a scroll rectangle in step. Dragging the slider writes the scroll position,
 * and the rectangle's change callback writes the slider's value and decides whether the handle
 * shows. The link lasts from OnStart until OnDestroy.
 */
#include "client/ui/widgets/UIScrollSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ScrollRect.h"

namespace client {

void UIScrollSlider::OnStart() {
    UISlider::OnStart();
    // Subscribed here rather than at creation: the template sets scrollRect
    // after the component is made.
    if (!scrollRect) return;
    _scrollSubscription = scrollRect->onValueChanged().Subscribe(
        [this](engine::Vector2 position) { OnScrollRectChange(position); });
    // Takes over the current position at once, as the callback would otherwise wait for the first
    // scroll.
    OnScrollRectChange(scrollRect->normalizedPosition());
}

void UIScrollSlider::OnDestroy() {
    // The callback holds a plain this, so it has to be cancelled before the slider goes away.
    _scrollSubscription.Cancel();
    UISlider::OnDestroy();
}

void UIScrollSlider::OnDragReported() {
    if (!scrollRect) return;
    if (scrollRectDirection == ScrollRectDirection::horizontal)
        scrollRect->SetHorizontalNormalizedPosition(value());
    else
        scrollRect->SetVerticalNormalizedPosition(value());
}

// Uses scrollRect unchecked: OnStart reaches this call and the subscription only when it is set.
void UIScrollSlider::OnScrollRectChange(const engine::Vector2& position) {
    SetValue(scrollRectDirection == ScrollRectDirection::horizontal ? position.x : position.y);
    engine::RectNode* handle = handleRect();
    engine::RectNode* content = scrollRect->content();
    engine::RectNode* view = scrollRect->viewRect();
    if (!handle || !content || !view) return;
    handle->sceneObject()->SetActive(content->rect().height > view->rect().height);
}

}  // namespace client
