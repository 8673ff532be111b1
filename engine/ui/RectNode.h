#pragma once

#include <array>

#include "engine/core/Node.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

// The node of a UI element: a rectangle placed by anchors in its parent's
// rectangle. Everything derived (size, rect, local position) is computed when
// read, so children follow a resized parent without being told.
//
// Per axis, with parent size Ps and parent pivot Pp:
//   size          = Ps * (anchorMax - anchorMin) + sizeDelta
//   rect.min      = -pivot * size
//   localPosition = -Pp * Ps + Ps * (anchorMin + (anchorMax - anchorMin) * pivot)
//                   + anchoredPosition
// A parent that is not a RectNode counts as a rectangle of size 0.
class RectNode : public Node {
  public:
    RectNode() : Node(RectKind{}) {}
    std::string_view TypeName() const override { return "RectNode"; }

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    // Anchors and pivot keep anchoredPosition and sizeDelta.
    void SetAnchorMin(const Vector2& v) {
        anchorMin_ = v;
        NoteMoved();  // children are placed by this rectangle
    }
    void SetAnchorMax(const Vector2& v) {
        anchorMax_ = v;
        NoteMoved();  // children are placed by this rectangle
    }
    void SetPivot(const Vector2& v) {
        pivot_ = v;
        NoteMoved();  // children are placed by this rectangle
    }
    void SetAnchoredPosition(const Vector2& v) {
        anchoredPosition_ = v;
        NoteMoved();
    }
    void SetSizeDelta(const Vector2& v) {
        sizeDelta_ = v;
        NoteMoved();  // children are placed by this rectangle
    }
    // Covers the whole parent: anchors at its corners, no inset or offset.
    void StretchOverParent();
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
    void SetAnchoredPosition3D(const Vector3& v);

    // Edges of the rectangle relative to the anchors' corners.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one - pivot_); }
    // Move one edge, keeping the other where it is.
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    Vector2 size() const;
    // In the node's own space: origin at the pivot.
    Rect rect() const;
    // Size along an axis becomes size; the pivot stays in place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, inset from it by inset, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(const Vector3& p) override;
    void CopyTransformFrom(const Node& other) override;

    // The parent as a rectangle, or null.
    RectNode* parentRect() const;

  private:
    // localPosition.xy minus anchoredPosition: where the anchors put the pivot.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
};

}  // namespace engine
