/*
 * Fills list items through script events and watches whether the list's end is visible. InitView
 * hands the engine list a callback, ItemFor, which makes an item and has the module fill it.
 * Scrolling, and the calls here that change the count or position, lead to CheckBottom, which
 * reports only changes. Events travel through the scroll view's module under its controlID, so
 * without either nothing is sent.
 */
#include "client/ui/widgets/UILoopListView.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/ui/controls/ListViewItem.h"

namespace client {

namespace {

// The last item counts as at the bottom this far above the viewport's edge.
constexpr float kBottomSlack = 10;

}  // namespace

void UILoopListView::OnStart() {
    Subscribe();
}

void UILoopListView::OnDestroy() {
    _scrolled = {};
}

void UILoopListView::Subscribe() {
    // Both OnStart and InitView come here, so InitView may run first; the check prevents a second
    // subscription.
    if (_scrolled.active()) return;
    if (!mScrollRect) mScrollRect = GetComponentInParent<UIScrollView>(true);
    if (!mLoopListView) mLoopListView = GetComponent<engine::LoopListView>();
    if (mScrollRect)
        _scrolled =
            mScrollRect->onValueChanged().Subscribe([this](engine::Vector2) { CheckBottom(); });
}

void UILoopListView::Send(int eventID, const UIEventValue& value) {
    if (mScrollRect && mScrollRect->uiMod)
        mScrollRect->uiMod->OnEvent(eventID, mScrollRect->controlID, value);
}

void UILoopListView::InitView(int totalItemCount) {
    Subscribe();
    if (!mLoopListView) return;
    mLoopListView->InitListView(totalItemCount, [this](engine::LoopListView& list, int index) {
        return ItemFor(list, index);
    });
}

// The list never asks for index >= count; the upper check keeps the
// scripts' own calls in range as well.
engine::ListViewItem* UILoopListView::ItemFor(engine::LoopListView& list, int index) {
    if (index < 0 || index > list.itemTotalCount() || !mItemPrefab) return nullptr;
    engine::ListViewItem* item = list.NewListViewItem(mItemPrefab->name());
    if (!item) return nullptr;
    // The item is made before the event, since the script needs its scene object to fill it.
    Send(UIEVENT::UILOOPLISTVIEW_ONITEMUPDATE, UIEventValue::Array{index, item->sceneObject()});
    return item;
}

void UILoopListView::CheckBottom() {
    const bool bottom = IsBottomInView();
    if (bottom == mBottomInView) return;
    // Stored before sending, because the event carries only two empty values and a receiver has to
    // read BottomInView. The flag starts false, so a list that fits its view reports at the first
    // check.
    mBottomInView = bottom;
    Send(UIEVENT::UILOOPLISTVIEW_ONBOTTOMCHANGED, mObjs);
}

void UILoopListView::SetDataNum(int dataNum, bool resetPos) {
    if (!mLoopListView) return;
    mLoopListView->SetListItemCount(dataNum, resetPos);
    // A new count can move the end without a scroll event, so it is checked directly.
    CheckBottom();
}

void UILoopListView::MoveToIndex(int index, float offset) {
    // Valid indices run from 0 to count - 1; others leave the list where it is.
    if (!mLoopListView || index < 0 || index >= mLoopListView->itemTotalCount()) return;
    mLoopListView->MovePanelToItemIndex(index, offset);
    CheckBottom();
}

void UILoopListView::ResetView(int dataNum) {
    if (!mLoopListView) return;
    mLoopListView->ResetListView(dataNum);
    CheckBottom();
}

bool UILoopListView::IsBottomInView() const {
    if (!mLoopListView) return true;
    const int shown = mLoopListView->shownItemCount();
    const engine::ListViewItem* last = mLoopListView->GetShownItemByIndex(shown - 1);
    // With no last shown item, as with no list, the bottom counts as in view.
    if (!last) return true;
    using Corner = engine::LoopListView::Corner;
    // With the viewport's bottom at -500, an item ending at -510 still counts, one at -511 does
    // not.
    return mLoopListView->GetItemCornerInViewport(*last, Corner::BottomLeft).y >=
           mLoopListView->GetViewportCorner(Corner::BottomLeft).y - kBottomSlack;
}

bool UILoopListView::IsIndexInView(int index) const {
    if (!mLoopListView) return false;
    const engine::ListViewItem* item = mLoopListView->GetShownItemByItemIndex(index);
    // An item the list is not currently showing is out of view.
    if (!item) return false;
    using Corner = engine::LoopListView::Corner;
    // A shown item drops out once its bottom edge reaches the viewport's top; equal heights
    // already count as out.
    return mLoopListView->GetItemCornerInViewport(*item, Corner::BottomLeft).y <
           mLoopListView->GetViewportCorner(Corner::TopLeft).y;
}

void UILoopListView::RefreshItemByIndex(int index) {
    if (mLoopListView) mLoopListView->RefreshItemByItemIndex(index);
}

void UILoopListView::RefreshAllShownItem() {
    if (mLoopListView) mLoopListView->RefreshAllShownItem();
}

void UILoopListView::OffsetAllShownItemIndex(int offset) {
    if (mLoopListView) mLoopListView->OffsetAllShownItemIndex(offset);
}

}  // namespace client
