/*
 * Turns JSON text into detached object trees and back. Loading takes two passes: Reader first
 * builds the objects and collects their ids, then ApplyFields fills in the field values, so a
 * reference may name something that comes later in the text. Writing is split the same way: Number
 * gives out the ids, then WriteObject produces JSON that uses them. While loading, errors travel
 * as exceptions, and the two load functions turn them into the error string of their result.
 */
#include "engine/serialize/Document.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/platform/Console.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

using json = nlohmann::ordered_json;
using serialize_detail::IdLookup;
using serialize_detail::IdNaming;
using serialize_detail::KindOf;
using serialize_detail::ValueError;

namespace {

// Header writes this number; ParseDocument refuses a document with a higher one.
constexpr int kFormatVersion = 1;

// Carries the full message: where in the document, and what is wrong.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Inner quotes are not escaped, which is enough for messages but does not make a JSON string.
std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted.push_back('"');
    quoted.append(s);
    quoted.push_back('"');
    return quoted;
}

// A missing key gives the fallback, but a key that is present must fit: "name": null is an error,
// not an empty name. The library converts between number types, so a layer of 2.7 reads as 2.
template <class V>
V Optional(const json& j, const char* key, V fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->template get<V>();
    } catch (const json::exception&) {
        throw DocumentError(where + ": \"" + key + "\" has the wrong type (" + KindOf(*it) + ")");
    }
}

// Null means the key is absent. The result points into j and is good only as long as the document
// lives.
const json* OptionalArray(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) throw DocumentError(where + ": \"" + key + "\" must be an array");
    return &*it;
}

// Holds what the two passes share. ids_ and pending_ own nothing: they point at the built objects
// and into the parsed JSON, so both must still exist when ApplyFields runs.
class Reader final : public IdLookup {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    // ReadValue calls this for object references while fields are applied; null makes it report a
    // dangling reference.
    Object* Find(std::int64_t id) const override {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }

    // Works depth first: the object, its node, its components, then its children, each placed
    // under its parent once its own subtree is built. The path grows on the way down, so an error
    // in "Arm" below "Body" is reported for "Body/Arm".
    std::unique_ptr<SceneObject> ReadObject(const json& j, const std::string& parentPath) {
        if (!j.is_object())
            throw DocumentError(Where(parentPath) + ": an object entry must be a JSON object");
        std::string name = Optional<std::string>(j, "name", "", Where(parentPath));
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::string where = Where(path);

        auto object = SceneObject::CreateDetached(name, ReadNode(j, where));
        object->SetActive(Optional<bool>(j, "active", true, where));
        int layer = Optional<int>(j, "layer", 0, where);
        // A layer is a bit position in the camera's culling mask, so 31 is the last one a 32-bit
        // int can hold.
        if (layer < 0 || layer > 31) throw DocumentError(where + ": layer must be in 0..31");
        object->SetLayer(layer);
        object->SetTag(Optional<std::string>(j, "tag", "Untagged", where));
        AddId(j, object.get(), where);
        // ReadNode has already checked and created the node; what remains is to record its id and
        // queue its fields.
        if (auto node = j.find("node"); node != j.end()) {
            AddId(*node, object->node(), where + ", node");
            Defer(object->node(), *node, where + ", node " + Quote(NodeType(*node, where)));
        }

        if (const json* components = OptionalArray(j, "components", where)) {
            for (const json& c : *components) ReadComponent(c, *object, where);
        }
        if (const json* children = OptionalArray(j, "children", where)) {
            for (const json& c : *children) SceneObject::Place(ReadObject(c, path), object.get());
        }
        return object;
    }

    // Fields last: references may point anywhere in the document.
    void ApplyFields() {
        // Call this once, after ReadObject has run for every root. Earlier, ids_ is incomplete and
        // a valid reference would count as dangling.
        for (const Pending& p : pending_) ApplyFields(p);
    }

  private:
    // A component waiting for its fields. fields is null when the entry has none; where is stored
    // because the path is no longer at hand when the values are read.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string where;
    };

    std::string Where(const std::string& path) const { return source_ + ": object " + Quote(path); }

    // An entry without "type" stands for a plain Node.
    static std::string NodeType(const json& node, const std::string& where) {
        if (!node.is_object()) throw DocumentError(where + ": \"node\" must be a JSON object");
        return Optional<std::string>(node, "type", "Node", where + ", node");
    }

    std::unique_ptr<Node> ReadNode(const json& j, const std::string& where) {
        auto it = j.find("node");
        if (it == j.end()) return nullptr;
        std::string type = NodeType(*it, where);
        std::unique_ptr<Component> made = TypeRegistry::Create(type);
        if (!made) throw DocumentError(where + ": unknown node type " + Quote(type));
        // The registry hands out a Component, so a cast has to show that it is a node. made stays
        // the owner until that is settled, so the object is freed if the check throws.
        auto* node = dynamic_cast<Node*>(made.get());
        if (!node) throw DocumentError(where + ": " + Quote(type) + " is not a node type");
        made.release();
        return std::unique_ptr<Node>(node);
    }

    void ReadComponent(const json& j, SceneObject& object, const std::string& objectWhere) {
        // contains comes first because operator[] on a const json requires the key to exist.
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            throw DocumentError(objectWhere + ": a component entry needs a \"type\" string");
        const auto& type = j["type"].get_ref<const std::string&>();
        std::string where = objectWhere + ", component " + Quote(type);
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info) throw DocumentError(where + ": unknown component type");
        // A type can be registered without a create function, so this is tested before the call.
        if (!info->create) throw DocumentError(where + ": the type cannot be created (abstract)");
        std::unique_ptr<Component> made = info->create();
        // The object's node comes from its "node" entry; one listed here would be a second.
        if (dynamic_cast<Node*>(made.get()))
            throw DocumentError(where + ": a node type belongs in \"node\", not in \"components\"");
        if (auto* behaviour = dynamic_cast<Behaviour*>(made.get())) {
            // Only records the flag: the object is detached, nothing runs.
            behaviour->SetEnabled(Optional<bool>(j, "enabled", true, where));
        }
        // AddComponent takes over ownership; from here on the id table and the pending fields use
        // the plain pointer it returns.
        Component* component = object.AddComponent(std::move(made));
        AddId(j, component, where);
        pending_.push_back({component, info, FieldsOf(j, where), where});
    }

    // Queues a node's fields; the type info comes from the instance itself, not from the name in
    // the document.
    void Defer(Component* component, const json& entry, const std::string& where) {
        const TypeInfo* info = TypeRegistry::FindFor(*component);
        pending_.push_back({component, info, FieldsOf(entry, where), where});
    }

    static const json* FieldsOf(const json& entry, const std::string& where) {
        auto it = entry.find("fields");
        if (it == entry.end()) return nullptr;
        if (!it->is_object()) throw DocumentError(where + ": \"fields\" must be a JSON object");
        return &*it;
    }

    // Ids are optional: an entry without one loads but cannot be referred to. Objects, nodes and
    // components share one set of numbers, so an object and a component that both use 3 clash.
    void AddId(const json& entry, Object* object, const std::string& where) {
        auto it = entry.find("id");
        if (it == entry.end()) return;
        if (!it->is_number_integer()) throw DocumentError(where + ": \"id\" must be an integer");
        auto id = it->get<std::int64_t>();
        if (!ids_.emplace(id, object).second)
            throw DocumentError(where + ": id " + std::to_string(id) + " is used twice");
    }

    // Goes through the fields of the type, not those of the document, so a field the document
    // leaves out keeps the value the component was created with.
    void ApplyFields(const Pending& p) {
        if (!p.fields) return;
        TypeRegistry::ForEachField(*p.type, [&](const FieldInfo& field) {
            auto value = p.fields->find(field.name());
            if (value == p.fields->end()) return;
            try {
                // Write supplies the storage to fill, and ReadValue converts the JSON into it,
                // coming back to this Reader to look up references.
                field.Write(*p.component, [&](void* out) {
                    serialize_detail::ReadValue(field.type(), *value, out, *this);
                });
            } catch (const ValueError& e) {
                // ReadValue knows only the value, so the place is added here, giving for example:
                // field "speed": expected a number, got a string.
                throw DocumentError(p.where + ", field " + Quote(field.name()) + ": " + e.what());
            }
        });
        // Unknown names are skipped so that older builds read newer documents.
        for (const auto& [key, value] : p.fields->items()) {
            if (!TypeRegistry::FindField(*p.type, key))
                Console::Warning(p.where + ": unknown field " + Quote(key) + " skipped");
        }
    }

    std::string source_;
    std::unordered_map<std::int64_t, Object*> ids_;
    std::vector<Pending> pending_;
};

// Parses and checks the header; returns the document.
json ParseDocument(std::string_view text, std::string_view source, const char* format) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw DocumentError(std::string(source) + ": invalid JSON: " + e.what());
    }
    if (!doc.is_object())
        throw DocumentError(std::string(source) + ": the document must be a JSON object");
    // Format and version may both be missing. If present they must fit: with kFormatVersion at 1,
    // version 2 is refused.
    auto f = doc.find("format");
    if (f != doc.end() && (!f->is_string() || *f != format))
        throw DocumentError(std::string(source) + ": expected a \"" + format + "\" document");
    auto v = doc.find("version");
    if (v != doc.end() && (!v->is_number_integer() || v->get<int>() > kFormatVersion))
        throw DocumentError(std::string(source) + ": unsupported version " + v->dump());
    return doc;
}

// Number must have run for all roots before the first WriteObject: ids_.at throws for an object
// without an id, and a reference to one would be written as null. Ids are keyed by address, so the
// trees must stay as they are between the passes.
class Writer final : public IdNaming {
  public:
    // Nothing is returned for a target that was not numbered: one outside the trees, marked for
    // destruction or of an unregistered type.
    std::optional<std::int64_t> IdOf(const Object& object) const override {
        auto it = ids_.find(&object);
        if (it == ids_.end()) return std::nullopt;
        return it->second;
    }

    // Ids first, so that references may point forwards.
    void Number(const SceneObject& o) {
        // An object is numbered before its components, and these before its children. A root with
        // a node and one more component, both registered, takes 1, 2 and 3; its first child gets
        // 4.
        ids_.emplace(&o, nextId_++);
        for (const auto& c : o.components()) {
            // These tests must agree with those in WriteObject. An id for a component that is then
            // left out would give references that fail on loading.
            if (!c->destroyRequested() && TypeRegistry::FindFor(*c))
                ids_.emplace(c.get(), nextId_++);
        }
        for (size_t i = 0; i < o.childCount(); ++i) Number(*o.GetChild(i));
    }

    json WriteObject(const SceneObject& o) {
        json j;
        j["id"] = ids_.at(&o);
        j["name"] = o.name();
        j["active"] = o.activeSelf();
        j["layer"] = o.layer();
        j["tag"] = o.tag();
        j["node"] = WriteComponent(*o.node());
        json components = json::array();
        for (const auto& c : o.components()) {
            // The node is among the components too, but it has its own entry, and ReadComponent
            // rejects nodes in this list.
            if (c.get() == o.node() || c->destroyRequested()) continue;
            if (!TypeRegistry::FindFor(*c)) {
                Console::Error("Writing \"" + o.name() + "\": component type " +
                               Quote(c->TypeName()) + " is not registered; skipped");
                continue;
            }
            components.push_back(WriteComponent(*c));
        }
        // Empty lists are left out, as reading treats a missing array like an empty one.
        if (!components.empty()) j["components"] = std::move(components);
        if (o.childCount() > 0) {
            json children = json::array();
            for (size_t i = 0; i < o.childCount(); ++i)
                children.push_back(WriteObject(*o.GetChild(i)));
            j["children"] = std::move(children);
        }
        return j;
    }

  private:
    json WriteComponent(const Component& c) {
        json j;
        const TypeInfo* info = TypeRegistry::FindFor(c);
        if (!info) {
            // Only a node gets here: an unregistered node kind is written as a plain node.
            Console::Error("Writing \"" + c.name() + "\": node type " + Quote(c.TypeName()) +
                           " is not registered; written as Node");
            info = TypeRegistry::Find<Node>();
        }
        j["type"] = info->name;
        // An unregistered node was skipped by Number, so it has no id and its entry goes without
        // one.
        if (auto id = IdOf(c)) j["id"] = *id;
        if (auto* b = dynamic_cast<const Behaviour*>(&c)) j["enabled"] = b->enabled();
        json fields = json::object();
        TypeRegistry::ForEachField(*info, [&](const FieldInfo& field) {
            field.Read(c, [&](const void* value) {
                fields[field.name()] = serialize_detail::WriteValue(field.type(), value, *this);
            });
        });
        j["fields"] = std::move(fields);
        return j;
    }

    std::unordered_map<const Object*, std::int64_t> ids_;
    std::int64_t nextId_ = 1;
};

// ordered_json keeps insertion order, so these two entries stay at the top of the text.
json Header(const char* format) {
    json j;
    j["format"] = format;
    j["version"] = kFormatVersion;
    return j;
}

}  // namespace

// doc must outlive the ApplyFields call, since the Reader points into it. If anything throws, the
// partly built tree is freed with its unique_ptr and only the message is returned.
TemplateLoad LoadTemplate(std::string_view text, std::string_view source) {
    try {
        json doc = ParseDocument(text, source, "template");
        auto root = doc.find("root");
        if (root == doc.end())
            throw DocumentError(std::string(source) + ": a template needs a \"root\" object");
        Reader reader(source);
        auto tree = reader.ReadObject(*root, "");
        reader.ApplyFields();
        return {std::move(tree), {}};
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
}

// One Reader serves all roots, so references may lead from one root to another and ids must differ
// across the whole scene. A document without "roots" loads as an empty scene, not as an error.
SceneDocumentLoad LoadSceneDocument(std::string_view text, std::string_view source) {
    try {
        json doc = ParseDocument(text, source, "scene");
        const json* roots = OptionalArray(doc, "roots", std::string(source));
        Reader reader(source);
        SceneDocumentLoad load;
        if (roots) {
            for (const json& r : *roots) load.roots.push_back(reader.ReadObject(r, ""));
        }
        reader.ApplyFields();
        return load;
    } catch (const std::exception& e) {
        return {{}, e.what()};
    }
}

std::string WriteTemplate(const SceneObject& root) {
    Writer writer;
    writer.Number(root);
    json doc = Header("template");
    doc["root"] = writer.WriteObject(root);
    return doc.dump(2);
}

std::string WriteSceneDocument(const std::vector<const SceneObject*>& roots) {
    Writer writer;
    // All roots are numbered before any is written, so the first may refer to something in the
    // last.
    for (const SceneObject* r : roots) writer.Number(*r);
    json doc = Header("scene");
    json list = json::array();
    for (const SceneObject* r : roots) list.push_back(writer.WriteObject(*r));
    doc["roots"] = std::move(list);
    return doc.dump(2);
}

}  // namespace engine
