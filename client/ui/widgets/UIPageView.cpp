/*
 * Lays out pages one viewport width apart and moves the scroll view between them. SetPageCount
 * sizes the content, clones missing pages and fills mPagePos, the table of normalized positions
 * that PageTo and OnEndDrag read, so neither picks a page until it has run. PageTo jumps at once,
 * whereas the end of a drag stores a target that OnUpdate then approaches frame by frame.
 */
#include "client/ui/widgets/UIPageView.h"

#include <cmath>

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIScrollView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace client {

void UIPageView::OnStart() {
    if (!mScrollRect) mScrollRect = GetComponent<UIScrollView>();
}

engine::RectNode* UIPageView::Content() const {
    if (mContent) return mContent.get();
    return mScrollRect ? mScrollRect->content() : nullptr;
}

float UIPageView::Position() const {
    return mScrollRect ? mScrollRect->horizontalNormalizedPosition() : 0;
}

void UIPageView::SetPageCount(int count) {
    engine::RectNode* content = Content();
    if (!mScrollRect || !content || count < 0) return;
    const engine::RectNode* view = mScrollRect->viewRect();
    if (!view) return;
    const engine::Vector2 viewSize = view->rect().size();
    content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, viewSize.x * float(count));
    content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, viewSize.y);
    engine::SceneObject* pages = content->sceneObject();
    engine::SceneObject* toggles = toggleParent ? toggleParent->sceneObject() : nullptr;
    auto* group = toggles ? toggles->GetComponent<engine::ToggleGroup>() : nullptr;
    // Child 0 of each parent is the template for the copies, so a content or toggle parent without
    // children gets none.
    if (pages->childCount() < size_t(count) && pages->childCount() > 0) {
        const size_t have = toggles ? toggles->childCount() : pages->childCount();
        for (size_t i = have; i < size_t(count); ++i) {
            engine::Instantiate(*pages->GetChild(0), pages, false);
            if (!toggles || toggles->childCount() == 0) continue;
            engine::SceneObject* copy = engine::Instantiate(*toggles->GetChild(0), toggles, false);
            if (auto* toggle = copy ? copy->GetComponent<engine::Toggle>() : nullptr) {
                // Switched off without notifying before it joins the group, so that a copy made
                // from a lit template does not compete with the toggle that is on.
                toggle->SetIsOnWithoutNotify(false);
                toggle->SetGroup(group);
            }
        }
    }
    // Surplus pages and toggles are hidden rather than destroyed, which lets a later, larger count
    // use them again.
    for (size_t i = 0; i < pages->childCount(); ++i) {
        const bool used = i < size_t(count);
        engine::SceneObject* page = pages->GetChild(i);
        page->SetActive(used);
        if (toggles && i < toggles->childCount()) toggles->GetChild(i)->SetActive(used);
        if (used && mScrollRect->uiMod)
            mScrollRect->uiMod->OnEvent(UIEVENT::UIPAGEVIEW_ONPAGEUPDATE, mScrollRect->controlID,
                                        UIEventValue::Array{int(i), page});
    }
    if (toggles && toggles->childCount() > 0) toggles->GetChild(0)->SetActive(count > 1);
    mPagePos.clear();
    // Normalized position 1 means that the whole hidden width has been scrolled past. Four pages
    // of 300 make 1200 wide content with 900 hidden, so the pages sit at 0, 1/3, 2/3 and 1.
    const float hidden = content->rect().width - viewSize.x;
    // One page has no range to spread over: it keeps where it is.
    for (size_t i = 0; i < pages->childCount() && hidden > 0; ++i)
        mPagePos.push_back(viewSize.x * float(i) / hidden);
    PageTo(0);
}

void UIPageView::PageTo(int index) {
    if (index < 0 || size_t(index) >= mPagePos.size() || !mScrollRect) return;
    mScrollRect->SetHorizontalNormalizedPosition(mPagePos[size_t(index)]);
    mCurrIndex = index;
    ToggleOn(index);
}

// Switches on one toggle and leaves turning off the others to their ToggleGroup.
void UIPageView::ToggleOn(int index) {
    if (!toggleParent || index < 0) return;
    engine::SceneObject* toggles = toggleParent->sceneObject();
    if (size_t(index) >= toggles->childCount()) return;
    if (auto* toggle = toggles->GetChild(size_t(index))->GetComponent<engine::Toggle>())
        toggle->SetIsOn(true);
}

void UIPageView::OnBeginDrag(engine::PointerEventData&) {
    mIsDraging = true;
    mStartDragPos = Position();
}

void UIPageView::OnEndDrag(engine::PointerEventData&) {
    mIsDraging = false;
    if (mPagePos.empty()) return;
    const float p = Position();
    // The drag distance, scaled by sensitivity, is added to the release point. From 0.3 to 0.4
    // with sensitivity 2 gives 0.6, which is nearest to a page at 2/3, while 0.4 alone would fall
    // back to the one at 1/3. A sensitivity of 0 uses the release point itself.
    const float q = std::clamp(p + (p - mStartDragPos) * sensitivity, 0.0f, 1.0f);
    size_t nearest = 0;
    for (size_t i = 1; i < mPagePos.size(); ++i) {
        // The strict comparison gives a tie to the lower page.
        if (std::abs(mPagePos[i] - q) < std::abs(mPagePos[nearest] - q)) nearest = i;
    }
    mCurrIndex = int(nearest);
    ToggleOn(mCurrIndex);
    mTargetPos = mPagePos[nearest];
    mStopMoving = false;
    mMoveTime = 0;
}

void UIPageView::OnUpdate() {
    if (mIsDraging || mStopMoving || !mScrollRect) return;
    mMoveTime += engine::Time::deltaTime();
    // The factor reaches 1 after 1 / smoothing seconds, 0.25 at the default of 4. Each step starts
    // from the current position, not from the release point, so the gap closes faster than in a
    // linear move.
    const float f = mMoveTime * smoothing;
    mScrollRect->SetHorizontalNormalizedPosition(engine::Mathf::Lerp(Position(), mTargetPos, f));
    if (f >= 1) mStopMoving = true;
}

}  // namespace client
