#pragma once

namespace engine {

// What a component tells layout about the size it wants. Inputs are
// computed children first, horizontal before vertical.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }  // -1: no opinion
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Among the elements of one object, the highest priority speaks.
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles: its own (a self controller, run first) or
// its children's. Run parents first, horizontal before vertical.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

// A child that layout groups leave alone.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
