/*
 * Shows a long list using item objects only for the entries in view, and reuses those objects
 * through one pool per template. Scrolling, the late update and changes to the list all lead to
 * UpdateShownItems, which finds the visible range, recycles what left it, asks the provider for
 * what entered, records the heights found and places the items. sizes_ holds a height per entry,
 * negative until measured, and sums_ keeps running totals of it, so the two must change together.
 * InitListView has to supply the provider before anything is shown.
 */
#include "engine/ui/controls/LoopListView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/ListViewItem.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine {

namespace {

// Item heights settle within a few passes even when the provider resizes items.
constexpr int kMaxLayoutPasses = 4;

// Hangs a rectangle from its parent's top edge and leaves the horizontal anchors alone. With the
// pivot on top as well, an anchored y of -250 puts the top edge 250 below the parent's, and added
// height grows downwards.
void AnchorTop(RectNode& rect) {
    Vector2 lo = rect.anchorMin(), hi = rect.anchorMax(), pivot = rect.pivot();
    lo.y = hi.y = pivot.y = 1;
    rect.SetAnchorMin(lo);
    rect.SetAnchorMax(hi);
    rect.SetPivot(pivot);
}

}  // namespace

ScrollRect* LoopListView::scrollRect() const {
    if (scrollRect_) return scrollRect_.get();
    return GetComponent<ScrollRect>();
}

void LoopListView::OnEnable() {
    if (ScrollRect* scroll = scrollRect()) {
        scrolled_ = scroll->onValueChanged().Subscribe([this](Vector2) { UpdateShownItems(); });
    }
}

void LoopListView::OnDisable() {
    scrolled_.Cancel();
}

void LoopListView::OnLateUpdate() {
    UpdateShownItems();
}

void LoopListView::InitListView(int itemCount, ItemProvider provider) {
    RecycleAll();
    provider_ = std::move(provider);
    count_ = std::max(itemCount, 0);
    sizes_.assign(size_t(count_), -1);
    ResetSizes();
    if (ScrollRect* scroll = scrollRect(); scroll && scroll->content()) {
        RectNode* content = scroll->content();
        AnchorTop(*content);
        content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    }
    MoveContentTop(0);
    UpdateShownItems();
}

void LoopListView::SetListItemCount(int itemCount, bool resetPosition) {
    count_ = std::max(itemCount, 0);
    // Entries that remain keep their measured heights; added ones start unmeasured.
    sizes_.resize(size_t(count_), -1);
    ResetSizes();
    // The predicate also recycles, which works because erase_if calls it exactly once per element.
    // Empty references are kept here and dropped by UpdateShownItems.
    std::erase_if(shown_, [this](const Ref<ListViewItem>& item) {
        if (!item || item->itemIndex() < count_) return false;
        Recycle(item.get());
        return true;
    });
    if (resetPosition) MoveContentTop(0);
    UpdateShownItems();
}

void LoopListView::ResetListView(int itemCount) {
    RecycleAll();
    count_ = std::max(itemCount, 0);
    sizes_.assign(size_t(count_), -1);
    ResetSizes();
    MoveContentTop(0);
    UpdateShownItems();
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
    ScrollRect* scroll = scrollRect();
    if (!scroll || !scroll->viewRect() || count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    const float viewHeight = scroll->viewRect()->rect().height;
    const float furthest = std::max(0.0f, TotalHeight() - viewHeight);
    // A positive offset leaves that much room above the entry. The end of the list stops the move:
    // with a total of 1000 and a view of 300, an entry at 900 scrolls only to 700.
    MoveContentTop(std::clamp(TopOf(index) - offset, 0.0f, furthest));
    scroll->StopMovement();
    UpdateShownItems();
}

void LoopListView::RefreshItemByItemIndex(int index) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [index](const Ref<ListViewItem>& i) {
        return i && i->itemIndex() == index;
    });
    if (it == shown_.end()) return;
    // Once the item is out of shown_, the update finds its index uncovered and asks the provider
    // for it afresh.
    Recycle(it->get());
    shown_.erase(it);
    UpdateShownItems();
}

void LoopListView::RefreshAllShownItem() {
    RecycleAll();
    UpdateShownItems();
}

// Renumbers the shown items and moves them to their new places without calling the provider.
void LoopListView::OffsetAllShownItemIndex(int offset) {
    for (const auto& item : shown_) {
        if (item) item->itemIndex_ += offset;
    }
    Place();
}

ListViewItem* LoopListView::NewListViewItem(std::string_view templateName) {
    ScrollRect* scroll = scrollRect();
    if (!scroll || !scroll->content()) return nullptr;
    auto pool = pools_.find(templateName);
    if (pool != pools_.end()) {
        auto& items = pool->second;
        // Pooled objects may have been destroyed meanwhile; their references are dropped so that
        // back() is a live item.
        std::erase_if(items, [](const Ref<ListViewItem>& i) { return !i; });
        if (!items.empty()) {
            ListViewItem* item = items.back().get();
            items.pop_back();
            item->sceneObject()->SetActive(true);
            return item;
        }
    }
    auto found = std::find_if(templates_.begin(), templates_.end(), [templateName](const auto& t) {
        return t && t->name() == templateName;
    });
    if (found == templates_.end()) return nullptr;
    SceneObject* copy = Instantiate(**found, scroll->content()->sceneObject(), false);
    if (!copy) return nullptr;
    copy->SetActive(true);
    auto* item = copy->GetComponent<ListViewItem>();
    if (!item) item = copy->AddComponent<ListViewItem>();
    // Recycle files the item under this name, so it can only be reused for the same template.
    item->templateName_ = std::string(templateName);
    item->list_ = this;
    return item;
}

ListViewItem* LoopListView::GetShownItemByIndex(int shownPosition) const {
    if (shownPosition < 0 || size_t(shownPosition) >= shown_.size()) return nullptr;
    return shown_[size_t(shownPosition)].get();
}

ListViewItem* LoopListView::GetShownItemByItemIndex(int index) const {
    for (const auto& item : shown_) {
        if (item && item->itemIndex() == index) return item.get();
    }
    return nullptr;
}

Vector3 LoopListView::GetItemCornerInViewport(const ListViewItem& item, Corner corner) const {
    ScrollRect* scroll = scrollRect();
    const auto* rect = item.sceneObject()->nodeAs<RectNode>();
    if (!scroll || !scroll->viewRect() || !rect) return {};
    // The result is in the viewport's local space, so it can be compared with GetViewportCorner
    // directly.
    return scroll->viewRect()->InverseTransformPoint(rect->GetWorldCorners()[size_t(corner)]);
}

Vector3 LoopListView::GetViewportCorner(Corner corner) const {
    ScrollRect* scroll = scrollRect();
    if (!scroll || !scroll->viewRect()) return {};
    return scroll->viewRect()->GetLocalCorners()[size_t(corner)];
}

// The assumed height of entries not yet measured: that of the first template with a RectNode, or
// 100 when there is none.
float LoopListView::DefaultSize() const {
    for (const auto& t : templates_) {
        if (!t) continue;
        if (const auto* rect = t->nodeAs<RectNode>()) return rect->size().y;
    }
    return 100;
}

// Builds a binary indexed tree in one sweep. Nodes count from 1, and i & (~i + 1) is the lowest
// set bit of i, the number of entries node i covers, ending with entry i - 1. Each node hands its
// finished total to the next larger one containing it: node 6 covers entries 4 and 5 and adds to
// node 8.
void LoopListView::HeightSums::Reset(const std::vector<float>& sizes) {
    const size_t n = sizes.size();
    height_.assign(n + 1, 0);
    measured_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        if (sizes[i - 1] >= 0) {
            height_[i] += sizes[i - 1];
            measured_[i] += 1;
        }
        const size_t up = i + (i & (~i + 1));
        if (up <= n) {
            height_[up] += height_[i];
            measured_[up] += measured_[i];
        }
    }
}

void LoopListView::HeightSums::Change(int index, float oldSize, float newSize) {
    // A negative size means unmeasured and adds no height. Going from -1 to 40 adds 40 and one
    // measured entry; going from 40 to 50 adds 10 and none.
    const double dh = (newSize < 0 ? 0.0 : newSize) - (oldSize < 0 ? 0.0 : oldSize);
    const int dm = (newSize >= 0 ? 1 : 0) - (oldSize >= 0 ? 1 : 0);
    for (size_t i = size_t(index) + 1; i < height_.size(); i += i & (~i + 1)) {
        height_[i] += dh;
        measured_[i] += dm;
    }
}

// Sums the entries before index, without index itself. For 6 it reads node 6 (entries 4 and 5) and
// then node 4 (entries 0 to 3).
void LoopListView::HeightSums::Prefix(int index, double& height, int& measured) const {
    height = 0;
    measured = 0;
    for (size_t i = std::min(size_t(std::max(index, 0)), height_.size() - 1); i > 0;
         i -= i & (~i + 1)) {
        height += height_[i];
        measured += measured_[i];
    }
}

// Walks down the tree in halving steps, skipping a block whenever the top after it is still at or
// above y. Four unmeasured entries of 100 with spacing 10 and y 230: 4 gives 440, too far; 2 gives
// 220, taken; 3 gives 330, too far; the result is 2. It may return the entry count itself, and it
// needs tops that never decrease.
int LoopListView::HeightSums::LastTopAtOrAbove(double y, double fallback, double spacing) const {
    const size_t n = height_.size() - 1;
    size_t step = 1;
    while (step * 2 <= n) step *= 2;
    size_t pos = 0;
    double top = 0;
    for (; step > 0; step /= 2) {
        const size_t next = pos + step;
        if (next > n) continue;
        const double len = double(step);
        const double t = top + height_[next] + (len - measured_[next]) * fallback + len * spacing;
        if (t <= y) {
            pos = next;
            top = t;
        }
    }
    return int(pos);
}

float LoopListView::SizeOf(int index) const {
    const float size = sizes_[size_t(index)];
    return size < 0 ? DefaultSize() : size;
}

void LoopListView::SetSize(int index, float size) {
    // Change works from the difference, so it must run while sizes_ still has the old value.
    sums_.Change(index, sizes_[size_t(index)], size);
    sizes_[size_t(index)] = size;
}

void LoopListView::ResetSizes() {
    sums_.Reset(sizes_);
}

float LoopListView::TopOf(int index) const {
    index = std::clamp(index, 0, count_);
    double height = 0;
    int measured = 0;
    sums_.Prefix(index, height, measured);
    // For index 3 with two measured entries totalling 90, a default of 100 and spacing 5, the top
    // is 90 + 100 + 15 = 205.
    return float(height + double(index - measured) * DefaultSize() + double(index) * spacing_);
}

float LoopListView::TotalHeight() const {
    if (count_ == 0) return 0;
    // Ends at the last entry's bottom, so no spacing trails the list.
    return TopOf(count_ - 1) + SizeOf(count_ - 1);
}

// How far the content's top edge lies above the viewport's top.
float LoopListView::Scrolled() const {
    ScrollRect* scroll = scrollRect();
    if (!scroll || !scroll->content() || !scroll->viewRect()) return 0;
    const RectNode* view = scroll->viewRect();
    const Vector3 top = view->InverseTransformPoint(scroll->content()->GetWorldCorners()[1]);
    return top.y - view->rect().yMax();
}

void LoopListView::MoveContentTop(float scrolled) {
    ScrollRect* scroll = scrollRect();
    if (!scroll || !scroll->content()) return;
    const Vector2 p = scroll->content()->anchoredPosition();
    // Anchored position and scrolled distance can have different zero points, so the content moves
    // by the difference: at y 30 and scrolled 50, a target of 200 gives y 180.
    scroll->content()->SetAnchoredPosition({p.x, p.y + scrolled - Scrolled()});
    scroll->UpdateBounds();
}

void LoopListView::Recycle(ListViewItem* item) {
    if (!item) return;
    // With -1 the item no longer matches a lookup by data index, even while shown_ still refers to
    // it.
    item->itemIndex_ = -1;
    item->sceneObject()->SetActive(false);
    pools_[item->templateName()].emplace_back(item);
}

void LoopListView::RecycleAll() {
    for (const auto& item : shown_) Recycle(item.get());
    shown_.clear();
}

ListViewItem* LoopListView::Provide(int index) {
    ListViewItem* item = provider_(*this, index);
    // A null item leaves a gap, and the provider is asked again on the next pass or update.
    if (!item) return nullptr;
    item->itemIndex_ = index;
    item->list_ = this;
    if (auto* rect = item->sceneObject()->nodeAs<RectNode>()) AnchorTop(*rect);
    return item;
}

void LoopListView::UpdateShownItems() {
    ScrollRect* scroll = scrollRect();
    // updating_ turns away nested calls, such as one from the provider or the scroll listener,
    // while shown_ is being rebuilt.
    if (!provider_ || updating_ || !scroll || !scroll->content() || !scroll->viewRect()) return;
    updating_ = true;
    RectNode* content = scroll->content();
    const float viewHeight = scroll->viewRect()->rect().height;
    // Newly measured heights can shift the visible range, so the pass repeats until no height
    // changes or the limit is reached.
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        content->SetSizeWithCurrentAnchors(Axis::Vertical, TotalHeight());
        const float from = Scrolled();
        const float to = from + viewHeight;
        int first = -1, last = -1;
        if (count_ > 0) {
            // Entries above the one whose bottom is the first below `from` are out of view.
            const double fallback = DefaultSize();
            // Adding the spacing finds the first entry that ends below `from`. With heights of
            // 100, spacing 10 and `from` 215, the search uses 225 and returns entry 2 at 220, as
            // entry 1 ends at 210. The cap covers a result equal to the count.
            int k =
                std::min(sums_.LastTopAtOrAbove(from + spacing_, fallback, spacing_), count_ - 1);
            for (double top = TopOf(k); k < count_ && top < to; ++k) {
                const float size = SizeOf(k);
                if (top + size > from) {
                    if (first < 0) first = k;
                    last = k;
                }
                top += size + spacing_;
            }
        }
        std::vector<Ref<ListViewItem>> next;
        // Recycling comes before providing, so objects that just left the view can serve the
        // entries coming in.
        for (const auto& item : shown_) {
            if (!item) continue;
            if (item->itemIndex() < first || item->itemIndex() > last) Recycle(item.get());
        }
        for (int k = first; k >= 0 && k <= last; ++k) {
            auto kept = std::find_if(shown_.begin(), shown_.end(), [k](const Ref<ListViewItem>& i) {
                return i && i->itemIndex() == k;
            });
            ListViewItem* item = kept != shown_.end() ? kept->get() : Provide(k);
            if (item) next.emplace_back(item);
        }
        shown_ = std::move(next);
        bool resized = false;
        for (const auto& item : shown_) {
            const auto* rect = item->sceneObject()->nodeAs<RectNode>();
            if (!rect) continue;
            const int index = item->itemIndex();
            // An unmeasured entry holds a negative size, so its first showing counts as a resize
            // and leads to another pass.
            if (sizes_[size_t(index)] != rect->size().y) {
                SetSize(index, rect->size().y);
                resized = true;
            }
        }
        if (!resized) break;
    }
    // If the passes ran out, the last measurements are not yet in the content height, so it is set
    // once more before placing.
    content->SetSizeWithCurrentAnchors(Axis::Vertical, TotalHeight());
    Place();
    scroll->UpdateBounds();
    updating_ = false;
}

void LoopListView::Place() {
    for (const auto& item : shown_) {
        if (!item) continue;
        auto* rect = item->sceneObject()->nodeAs<RectNode>();
        if (!rect || item->itemIndex() < 0 || item->itemIndex() >= count_) continue;
        // Local y points up, so a top of 205 becomes -205.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -TopOf(item->itemIndex())});
    }
}

}  // namespace engine
