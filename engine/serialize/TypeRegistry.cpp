/*
 * Holds the process-wide tables that describe component types, enum names and asset type names,
 * together with the hooks that turn asset paths into objects and assets into names. Registration
 * fills the tables and hands back a TypeInfo for its caller to complete; lookups by name or by C++
 * type return pointers into them. Field lookup, listing and copying walk from a type to its base
 * through the same tables, so a base's fields are seen only once the base is registered too.
 */
#include "engine/serialize/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {

// byName owns the entries and byType points into them. Each TypeInfo has its own allocation, so
// those pointers stay good while other entries come and go, until that name is registered again or
// unregistered.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, std::int64_t>>> enums;
    std::unordered_map<std::type_index, std::string> assetTypes;
    TypeRegistry::AssetResolver resolver;
    std::vector<std::pair<std::uint64_t, TypeRegistry::AssetResolver>> fallbacks;
    std::uint64_t nextFallback = 0;
    TypeRegistry::AssetNamer namer;
};

// Built on the first call, so registration can run during static initialisation in another source
// file without depending on the order of the files.
Registry& Storage() {
    static Registry registry;
    return registry;
}

TypeInfo& AddTo(Registry& r, std::string name, std::type_index type,
                std::function<std::unique_ptr<Component>()> create) {
    if (auto old = r.byName.find(name); old != r.byName.end()) {
        // One C++ type can be registered under two names, and byType then points at the later
        // entry. Replacing the earlier name must leave that link alone, so it is cut only when it
        // points at the entry being dropped. The check comes before the erase below, which frees
        // that entry.
        if (auto t = r.byType.find(old->second->type);
            t != r.byType.end() && t->second == old->second.get())
            r.byType.erase(t);
        r.byName.erase(old);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->create = std::move(create);
    TypeInfo& ref = *info;
    r.byType[type] = &ref;
    r.byName.emplace(std::move(name), std::move(info));
    return ref;
}

}  // namespace

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create) {
    return AddTo(Storage(), std::move(name), type, std::move(create));
}

void TypeRegistry::Unregister(std::string_view name) {
    Registry& r = Storage();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return;
    if (auto t = r.byType.find(it->second->type);
        t != r.byType.end() && t->second == it->second.get())
        r.byType.erase(t);
    r.byName.erase(it);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& r = Storage();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& r = Storage();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    if (!info || !info->create) return nullptr;
    return info->create();
}

// Looks at the type's own fields before its base's, so a derived field hides a base field of the
// same name. The search ends with null at a base that is not registered.
const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view field) {
    for (const auto& f : type.fields) {
        if (f->name() == field) return f.get();
    }
    if (!type.base) return nullptr;
    const TypeInfo* base = Find(*type.base);
    return base ? FindField(*base, field) : nullptr;
}

void TypeRegistry::ForEachField(const TypeInfo& type,
                                const std::function<void(const FieldInfo&)>& f) {
    if (type.base) {
        if (const TypeInfo* base = Find(*type.base)) ForEachField(*base, f);
    }
    for (const auto& field : type.fields) f(*field);
}

// Both instances must be of the described type or derived from it, as the fields cast without
// checking. Base fields go first, so a derived property's setter runs on an object whose base
// fields are already copied.
void TypeRegistry::CopyFields(const TypeInfo& type, const Component& from, Component& to,
                              const RefRemap& remap) {
    if (type.base) {
        if (const TypeInfo* base = Find(*type.base)) CopyFields(*base, from, to, remap);
    }
    for (const auto& field : type.fields) field->Copy(from, to, remap);
}

void TypeRegistry::AddEnum(std::type_index type,
                           std::vector<std::pair<std::string, std::int64_t>> table) {
    Storage().enums[type] = std::move(table);
}

// When two names share a value, the first in the table wins: with A = 0 and B = 0, looking up 0
// gives A, though both names read back as 0.
const std::string* TypeRegistry::EnumName(std::type_index type, std::int64_t value) {
    const Registry& r = Storage();
    auto it = r.enums.find(type);
    if (it == r.enums.end()) return nullptr;
    for (const auto& [name, v] : it->second) {
        if (v == value) return &name;
    }
    return nullptr;
}

std::optional<std::int64_t> TypeRegistry::EnumValue(std::type_index type, std::string_view name) {
    const Registry& r = Storage();
    auto it = r.enums.find(type);
    if (it == r.enums.end()) return std::nullopt;
    for (const auto& [n, v] : it->second) {
        if (n == name) return v;
    }
    return std::nullopt;
}

bool TypeRegistry::HasEnum(std::type_index type) {
    return Storage().enums.count(type) > 0;
}

void TypeRegistry::AddAssetType(std::type_index type, std::string name) {
    Storage().assetTypes[type] = std::move(name);
}

std::string TypeRegistry::AssetTypeName(std::type_index type) {
    const Registry& r = Storage();
    auto it = r.assetTypes.find(type);
    return it == r.assetTypes.end() ? std::string("Object") : it->second;
}

void TypeRegistry::SetAssetResolver(AssetResolver resolver) {
    Storage().resolver = std::move(resolver);
}

void TypeRegistry::SetAssetNamer(AssetNamer namer) {
    Storage().namer = std::move(namer);
}

Subscription TypeRegistry::AddFallbackAssetResolver(AssetResolver resolver) {
    Registry& r = Storage();
    // Ids are not reused, so ending one subscription cannot remove another's resolver: after 0, 1
    // and 2 are added and 1 ends, 0 and 2 remain in order and the next gets 3.
    const std::uint64_t id = r.nextFallback++;
    r.fallbacks.emplace_back(id, std::move(resolver));
    return Subscription([id] {
        std::erase_if(Storage().fallbacks, [id](const auto& entry) { return entry.first == id; });
    });
}

Ref<Object> TypeRegistry::ResolveAsset(std::string_view typeName, std::string_view path) {
    const Registry& r = Storage();
    if (r.resolver) {
        if (Ref<Object> asset = r.resolver(typeName, path)) return asset;
    }
    for (const auto& [id, fallback] : r.fallbacks) {
        if (Ref<Object> asset = fallback(typeName, path)) return asset;
    }
    return Ref<Object>();
}

std::string TypeRegistry::NameAsset(const Object& asset) {
    const Registry& r = Storage();
    return r.namer ? r.namer(asset) : std::string();
}

}  // namespace engine
