#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// The transform of a scene object. The hierarchy itself lives in SceneObject;
// the node's hierarchy operations forward to it.
class Node : public Component {
  public:
    Node() = default;
    std::string_view TypeName() const override { return "Node"; }

    // Local placement. Virtual so that UI rectangles can derive it from anchors.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        NoteMoved();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        NoteMoved();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Matrix4x4 localMatrix() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy, forwarded to the scene object.
    Node* parent() const;
    bool SetParent(Node* parent, bool keepWorld = true);
    size_t childCount() const;
    Node* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Node* Find(std::string_view path) const;
    Node* root() const;
    bool IsChildOf(const Node* ancestor) const;

    // Copies the plain transform when a node is swapped for another kind.
    virtual void CopyTransformFrom(const Node& other);

    // True for UI rectangles: every placement of a child looks its parent
    // rectangle up, too often for a cast.
    bool isRect() const { return isRect_; }

    // Placement changes (local setters, reparenting) are listed, once per
    // node, while a system that caches world placements (physics) tracks
    // them; it takes the list and resyncs what lies under those nodes.
    void NoteMoved() {
        if (trackMoves_ && !listedMoved_) ListMoved();
    }
    static void SetMoveTracking(bool on);
    // The nodes moved since the last call (into, which is cleared first).
    static void TakeMoved(std::vector<Ref<Node>>& into);

  protected:
    struct RectKind {};
    explicit Node(RectKind) : isRect_(true) {}

  private:
    void ListMoved();

    static inline bool trackMoves_ = false;
    static inline std::vector<Ref<Node>> moved_;
    bool listedMoved_ = false;
    bool isRect_ = false;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
