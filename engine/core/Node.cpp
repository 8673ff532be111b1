/*
 * Computes world placement on demand by walking up the parent chain, and turns world setters into
 * changes of the stored local position, rotation and scale. No world value is cached, so a getter
 * costs more the deeper the node sits. The parent comes from the scene object, and a node without
 * one is placed like a root. Local changes end in NoteMoved, which fills a class-wide list while
 * tracking is on; TakeMoved hands that list over.
 */
#include "engine/core/Node.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Node* NodeOf(SceneObject* o) {
    return o ? o->node() : nullptr;
}
}  // namespace

void Node::ListMoved() {
    listedMoved_ = true;
    moved_.emplace_back(this);
}

// Stopping also clears the marks: a node left marked would be skipped by NoteMoved and not be
// listed once tracking resumed.
void Node::SetMoveTracking(bool on) {
    trackMoves_ = on;
    if (on) return;
    for (const auto& n : moved_) {
        if (n) n->listedMoved_ = false;
    }
    moved_.clear();
}

// Unmarking the nodes lets their next move list them again. A node destroyed since it was listed
// stays in the result as an empty Ref.
void Node::TakeMoved(std::vector<Ref<Node>>& into) {
    into.clear();
    into.swap(moved_);
    for (const auto& n : into) {
        if (n) n->listedMoved_ = false;
    }
}

void Node::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::Normalize(q);
    NoteMoved();
}

Vector3 Node::localEulerAngles() const {
    return localRotation_.eulerAngles();
}

void Node::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Quaternion::Euler(degrees.x, degrees.y, degrees.z);
    NoteMoved();
}

Vector3 Node::position() const {
    Node* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Node::SetPosition(const Vector3& world) {
    Node* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Node::rotation() const {
    Node* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Solves world = parent * local for local, hence the inverse on the left; quaternion products do
// not commute.
void Node::SetRotation(const Quaternion& world) {
    Node* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Node::eulerAngles() const {
    return rotation().eulerAngles();
}

void Node::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z));
}

// Multiplies scales per axis and leaves rotation out: a parent of (2, 2, 2) and a local (1, 3, 1)
// give (2, 6, 2). For a rotated child of an unevenly scaled parent this only approximates the
// matrix.
Vector3 Node::lossyScale() const {
    Node* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Node::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Node::right() const {
    return rotation() * Vector3::right;
}
Vector3 Node::up() const {
    return rotation() * Vector3::up;
}

Matrix4x4 Node::localMatrix() const {
    return Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
}

Matrix4x4 Node::localToWorldMatrix() const {
    Node* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

Matrix4x4 Node::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Node::TransformPoint(const Vector3& local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Node::InverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}

// Applies rotation alone, so length is kept; TransformVector also applies scale, and
// TransformPoint adds the translation too.
Vector3 Node::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Node::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Node::TransformVector(const Vector3& local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

Vector3 Node::InverseTransformVector(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

// Self turns delta by the world rotation but does not scale it, so a step of 1 covers one world
// unit under a scaled parent too.
void Node::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) {
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

// Multiplying on the right turns about the node's own axes, on the left about the world's.
void Node::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion turn = Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Node::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Reads the other position through its virtual getter, so a derived position arrives as a plain
// value. The fields here are written directly, with one NoteMoved for the three.
void Node::CopyTransformFrom(const Node& other) {
    localPosition_ = other.localPosition();
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    NoteMoved();
}

Node* Node::parent() const {
    return sceneObject() ? NodeOf(sceneObject()->parent()) : nullptr;
}

bool Node::SetParent(Node* parent, bool keepWorld) {
    if (!sceneObject()) return false;
    return sceneObject()->SetParent(parent ? parent->sceneObject() : nullptr, keepWorld);
}

size_t Node::childCount() const {
    return sceneObject() ? sceneObject()->childCount() : 0;
}
Node* Node::GetChild(size_t index) const {
    return sceneObject() ? NodeOf(sceneObject()->GetChild(index)) : nullptr;
}
int Node::GetSiblingIndex() const {
    return sceneObject() ? sceneObject()->GetSiblingIndex() : 0;
}
void Node::SetSiblingIndex(int index) {
    if (sceneObject()) sceneObject()->SetSiblingIndex(index);
}
void Node::SetAsFirstSibling() {
    if (sceneObject()) sceneObject()->SetAsFirstSibling();
}
void Node::SetAsLastSibling() {
    if (sceneObject()) sceneObject()->SetAsLastSibling();
}
Node* Node::Find(std::string_view path) const {
    return sceneObject() ? NodeOf(sceneObject()->Find(path)) : nullptr;
}
Node* Node::root() const {
    return sceneObject() ? NodeOf(sceneObject()->root()) : nullptr;
}
bool Node::IsChildOf(const Node* ancestor) const {
    return sceneObject() && ancestor && sceneObject()->IsChildOf(ancestor->sceneObject());
}

}  // namespace engine
