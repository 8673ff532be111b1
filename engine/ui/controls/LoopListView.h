#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class ListViewItem;
class RectNode;
class SceneObject;
class ScrollRect;

// A vertical list inside a scroll rectangle that makes item objects only for
// the entries in view and recycles those that leave it. Entries run from the
// top of the content down, each as tall as its item's rectangle, itemSpacing
// apart; entries never shown count as tall as the first template. The
// provider fills an entry: it asks NewListViewItem for an item of some
// template, fills it, and returns it; its height is read afterwards.
// Items are placed with their top edge at the entry's top (pivot and
// anchors at the top); the content's height is the sum.
class LoopListView : public Behaviour {
  public:
    using ItemProvider = std::function<ListViewItem*(LoopListView& list, int index)>;
    // Same order as RectNode::GetWorldCorners.
    enum class Corner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

    std::string_view TypeName() const override { return "LoopListView"; }

    // The scroll rectangle on this object unless set.
    ScrollRect* scrollRect() const;
    void SetScrollRect(Ref<ScrollRect> scroll) { scrollRect_ = scroll; }
    // Item templates by object name; typically inactive children elsewhere.
    const std::vector<Ref<SceneObject>>& itemTemplates() const { return templates_; }
    void SetItemTemplates(std::vector<Ref<SceneObject>> templates) {
        templates_ = std::move(templates);
    }
    float itemSpacing() const { return spacing_; }
    void SetItemSpacing(float spacing) { spacing_ = spacing; }

    void InitListView(int itemCount, ItemProvider provider);
    bool isInitialized() const { return bool(provider_); }
    int itemTotalCount() const { return count_; }
    // Entries past the new count are recycled; the shown ones keep their data.
    void SetListItemCount(int itemCount, bool resetPosition = true);
    // Everything recycled and forgotten, back at the top.
    void ResetListView(int itemCount);
    // The entry's top edge goes offset below the viewport's top, as far as the list reaches.
    void MovePanelToItemIndex(int index, float offset);
    // Asks the provider again for a shown entry (or all of them).
    void RefreshItemByItemIndex(int index);
    void RefreshAllShownItem();
    // Renumbers the shown items; nothing is asked again.
    void OffsetAllShownItemIndex(int offset);

    // A pooled or new item of the template with that name; null for an unknown name.
    ListViewItem* NewListViewItem(std::string_view templateName);

    int shownItemCount() const { return int(shown_.size()); }
    // By position in the shown range (0 = topmost shown), or by data index.
    ListViewItem* GetShownItemByIndex(int shownPosition) const;
    ListViewItem* GetShownItemByItemIndex(int index) const;
    Vector3 GetItemCornerInViewport(const ListViewItem& item, Corner corner) const;
    Vector3 GetViewportCorner(Corner corner) const;

    // Brings the shown items in line with the content's position.
    void UpdateShownItems();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

  private:
    // Measured heights summed over index ranges (a Fenwick tree), so an
    // entry's top costs O(log n) whatever the default height and spacing are.
    class HeightSums {
      public:
        // Negative sizes are entries not measured yet.
        void Reset(const std::vector<float>& sizes);
        void Change(int index, float oldSize, float newSize);
        // Measured height and count of measured entries before index.
        void Prefix(int index, double& height, int& measured) const;
        // The largest m with top(m) <= y, where top(m) counts unmeasured
        // entries as fallback and adds spacing per entry.
        int LastTopAtOrAbove(double y, double fallback, double spacing) const;

      private:
        std::vector<double> height_;  // 1-based tree
        std::vector<int> measured_;
    };

    float DefaultSize() const;
    float SizeOf(int index) const;
    void SetSize(int index, float size);
    void ResetSizes();
    float TopOf(int index) const;
    float TotalHeight() const;
    void Recycle(ListViewItem* item);
    void RecycleAll();
    ListViewItem* Provide(int index);
    void Place();
    void MoveContentTop(float scrolled);
    float Scrolled() const;

    Ref<ScrollRect> scrollRect_;
    std::vector<Ref<SceneObject>> templates_;
    float spacing_ = 0;

    ItemProvider provider_;
    int count_ = 0;
    std::vector<float> sizes_;              // per entry; negative: not measured yet
    HeightSums sums_;                       // running totals of sizes_
    std::vector<Ref<ListViewItem>> shown_;  // consecutive entries, top first
    std::map<std::string, std::vector<Ref<ListViewItem>>, std::less<>> pools_;
    bool updating_ = false;
    Subscription scrolled_;
};

}  // namespace engine
