/*
 * Turns anchors, pivot and offsets into sizes, positions and corners, and solves the same
 * equations backwards for setters that take a position, an edge or a size. size() climbs the chain
 * of rectangle parents on each read, so a local position or an axis size is converted against the
 * parent the node has during the call.
 */
#include "engine/ui/RectNode.h"

namespace engine {

void RectNode::StretchOverParent() {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

RectNode* RectNode::parentRect() const {
    Node* p = parent();
    return p && p->isRect() ? static_cast<RectNode*>(p) : nullptr;
}

Vector2 RectNode::size() const {
    const RectNode* p = parentRect();
    const Vector2 ps = p ? p->size() : Vector2::zero;
    return ps * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectNode::rect() const {
    const Vector2 s = size();
    return Rect(-pivot_ * s, s);
}

// With a parent 200 wide, parent pivot 0.5 and both anchors at 1, this gives -100 + 200 = 100, the
// parent's right edge seen from its pivot.
Vector2 RectNode::AnchorReference() const {
    const RectNode* p = parentRect();
    if (!p) return Vector2::zero;
    const Vector2 ps = p->size();
    return -p->pivot() * ps + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector3 RectNode::localPosition() const {
    const Vector2 xy = AnchorReference() + anchoredPosition_;
    return {xy.x, xy.y, z_};
}

void RectNode::SetLocalPosition(const Vector3& p) {
    anchoredPosition_ = Vector2(p.x, p.y) - AnchorReference();
    z_ = p.z;
    NoteMoved();
}

void RectNode::SetAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    z_ = v.z;
    NoteMoved();
}

// Shrinking sizeDelta by d while moving the pivot by d * (1 - pivot) cancels out in offsetMax.
// With pivot 0.5, sizeDelta 100 and position 0, setting -30 gives d = 20, sizeDelta 80 and
// position 10, so the edges are -30 and 50.
void RectNode::SetOffsetMin(const Vector2& v) {
    const Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (Vector2::one - pivot_);
    NoteMoved();
}

void RectNode::SetOffsetMax(const Vector2& v) {
    const Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    NoteMoved();
}

void RectNode::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const int i = int(axis);
    const RectNode* p = parentRect();
    const float parentSize = p ? p->size()[i] : 0.0f;
    // The stretch from the anchors is taken off first: for 150 in a parent of 200 with anchors
    // 0.25 and 0.75, sizeDelta is 150 - 100 = 50.
    sizeDelta_[i] = value - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

void RectNode::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float value) {
    const int i = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    const bool farEdge = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = farEdge ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = value;
    // Inset 10 and size 40 from the right with pivot 0.5 give -30, so the rectangle spans -50 to
    // -10 from that edge.
    anchoredPosition_[i] =
        farEdge ? -inset - value * (1.0f - pivot_[i]) : inset + value * pivot_[i];
}

std::array<Vector3, 4> RectNode::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectNode::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4 m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectNode::CopyTransformFrom(const Node& other) {
    Node::CopyTransformFrom(other);
    if (const auto* r = dynamic_cast<const RectNode*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
        z_ = r->z_;
        return;
    }
    // A plain node has no anchors to copy, so this node keeps its own and solves for the
    // anchoredPosition that gives the same local position.
    SetLocalPosition(other.localPosition());
}

}  // namespace engine
