/*
 * Stores layout values set by hand and reports them through the layout interfaces. Every setter
 * goes through Set, which stores a changed value and then queues a rebuild; LayoutUtility and
 * LayoutGroup read the values back through the getters.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes set by hand for layout; -1 leaves a value to the other elements.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  public:
    std::string_view TypeName() const override { return "LayoutElement"; }

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

  protected:
    // Enabling or disabling changes the result even with the same values, because layout queries
    // skip inactive behaviours.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

  private:
    template <class T>
    void Set(T& field, T value) {
        // Writing an equal value queues no rebuild, so setters can be called repeatedly at little
        // cost.
        if (field == value) return;
        field = value;
        MarkDirty();
    }
    void MarkDirty();

    bool ignoreLayout_ = false;
    // LayoutUtility passes over negative values, so -1 lets another element on the object, or the
    // fallback of 0, decide.
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    // One above the interface's default of 0, so a value set here beats elements that keep that
    // default, even when theirs is larger.
    int layoutPriority_ = 1;
};

}  // namespace engine
