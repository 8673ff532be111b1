/*
 * Copies an object tree in two passes. CopyObject walks the original recursively, building
 * detached objects with their nodes and components, and notes each original-to-copy pair in a
 * shared map and each component whose fields still need copying in a list. Copy then runs that
 * list through the type registry, so a reference to an object later in the tree already finds its
 * copy. The Instantiate overloads convert the root's placement where asked and hand the tree to
 * SceneObject::Place; CloneDetached returns it unplaced.
 */
#include "engine/serialize/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/platform/Console.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

namespace {

// Original object -> its copy. A skipped component maps to null, so references
// to it inside the copy read as empty rather than reaching into the original.
class CopyMap final : public RefRemap {
  public:
    // A missing entry and a null entry differ: the first returns the original, the second returns
    // null.
    Object* Map(Object* original) const override {
        auto it = copies_.find(original);
        return it == copies_.end() ? original : it->second;
    }
    void Add(const Object* original, Object* copy) { copies_.emplace(original, copy); }

  private:
    std::unordered_map<const Object*, Object*> copies_;
};

// Borrowed pointers only: the copy is owned by the tree being built, and the type must stay
// registered until the field pass is done.
struct FieldCopy {
    const TypeInfo* type;
    const Component* from;
    Component* to;
};

// Good for one Copy: the map and the list are not cleared, so a second call would repeat the first
// one's field copies.
class TreeCopier {
  public:
    // The root's name is given up front: components take their object's name when added.
    std::unique_ptr<SceneObject> Copy(const SceneObject& original, std::string rootName) {
        auto root = CopyObject(original, std::move(rootName));
        // Fields last, once every object they may reference has its copy.
        for (const FieldCopy& f : fields_) TypeRegistry::CopyFields(*f.type, *f.from, *f.to, map_);
        return root;
    }

  private:
    std::unique_ptr<Node> CopyNode(const Node& original, const SceneObject& owner) {
        const TypeInfo* type = TypeRegistry::FindFor(original);
        if (type && type->create) {
            std::unique_ptr<Component> made = type->create();
            // The cast is tested before ownership is released, so a factory result that is no Node
            // is still destroyed by made.
            if (auto* node = dynamic_cast<Node*>(made.get())) {
                made.release();
                std::unique_ptr<Node> copy(node);
                fields_.push_back({type, &original, copy.get()});
                return copy;
            }
        }
        Console::Error("Instantiate \"" + owner.name() + "\": node type \"" +
                       std::string(original.TypeName()) +
                       "\" is not registered; a plain node is used");
        // This node gets no entry in fields_, so its transform has to be copied here.
        auto copy = std::make_unique<Node>();
        copy->CopyTransformFrom(original);
        return copy;
    }

    std::unique_ptr<SceneObject> CopyObject(const SceneObject& original, std::string name) {
        auto copy =
            SceneObject::CreateDetached(std::move(name), CopyNode(*original.node(), original));
        copy->SetActive(original.activeSelf());
        copy->SetLayer(original.layer());
        copy->SetTag(original.tag());
        map_.Add(&original, copy.get());
        map_.Add(original.node(), copy->node());

        for (const auto& c : original.components()) {
            // The node was already copied and passed to CreateDetached above.
            if (c.get() == original.node() || c->destroyRequested()) continue;
            const TypeInfo* type = TypeRegistry::FindFor(*c);
            if (!type || !type->create) {
                Console::Error("Instantiate \"" + original.name() + "\": component type \"" +
                               std::string(c->TypeName()) + "\" is not registered; skipped");
                map_.Add(c.get(), nullptr);
                continue;
            }
            std::unique_ptr<Component> made = type->create();
            auto* behaviour = dynamic_cast<Behaviour*>(made.get());
            // The cast of c relies on the registered factory making the same class as c.
            if (behaviour) behaviour->SetEnabled(static_cast<const Behaviour&>(*c).enabled());
            Component* added = copy->AddComponent(std::move(made));
            map_.Add(c.get(), added);
            fields_.push_back({type, c.get(), added});
        }
        // Only the root is renamed; children keep their names and share the map and field list.
        for (size_t i = 0; i < original.childCount(); ++i) {
            const SceneObject& child = *original.GetChild(i);
            SceneObject::Place(CopyObject(child, child.name()), copy.get());
        }
        return copy;
    }

    CopyMap map_;
    std::vector<FieldCopy> fields_;
};

// Local placement under parent (or the scene) that gives the world placement asked for.
void PlaceInWorld(Node& node, const SceneObject* parent, const Vector3& position,
                  const Quaternion& rotation) {
    if (!parent) {
        node.SetLocalPosition(position);
        node.SetLocalRotation(rotation);
        return;
    }
    const Node& p = *parent->node();
    node.SetLocalPosition(p.InverseTransformPoint(position));
    // World rotation is parent times local, so local is the inverse parent times world: 120
    // degrees wanted under a parent turned 90 about the same axis gives 30.
    node.SetLocalRotation(Quaternion::Inverse(p.rotation()) * rotation);
}

std::unique_ptr<SceneObject> MakeClone(const SceneObject& original) {
    return TreeCopier().Copy(original, original.name() + "(Clone)");
}

}  // namespace

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original) {
    return TreeCopier().Copy(original, original.name());
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    return SceneObject::Place(MakeClone(original), parent);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
    auto copy = MakeClone(original);
    if (keepWorld) {
        const Node& from = *original.node();
        // Done while the copy is still detached, so parent is passed in explicitly.
        PlaceInWorld(*copy->node(), parent, from.position(), from.rotation());
        Vector3 world = from.lossyScale();
        Vector3 parentScale = parent ? parent->node()->lossyScale() : Vector3(1, 1, 1);
        // A world scale of 6 under a parent scale of 2 becomes 3; a zero parent axis keeps the
        // world value instead of dividing by zero.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        copy->node()->SetLocalScale(Vector3(divide(world.x, parentScale.x),
                                            divide(world.y, parentScale.y),
                                            divide(world.z, parentScale.z)));
    }
    return SceneObject::Place(std::move(copy), parent);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, SceneObject* parent) {
    auto copy = MakeClone(original);
    // Scale is not converted: the copied local scale stays, and the parent's applies on top.
    PlaceInWorld(*copy->node(), parent, position, rotation);
    return SceneObject::Place(std::move(copy), parent);
}

}  // namespace engine
