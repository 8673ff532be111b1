#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/BoolCell.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class FieldKind {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    Array,
    ObjectRef,  // an object or component of the same document
    AssetRef,   // anything else, resolved through the asset hooks
};

// Describes how a field's C++ value is laid out, so that the document code can
// read and write it through a pointer without knowing the C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Bool;

    // Enum: tables of names live in the registry, keyed by this type.
    std::type_index enumType = typeid(void);
    std::int64_t (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, std::int64_t number) = nullptr;

    // Array (std::vector): element description and access.
    const FieldType* element = nullptr;
    size_t (*size)(const void* array) = nullptr;
    void (*resize)(void* array, size_t count) = nullptr;
    void* (*at)(void* array, size_t index) = nullptr;

    // References: the referenced C++ type, read and (type-checked) write.
    std::type_index refType = typeid(void);
    Object* (*getRef)(const void* value) = nullptr;
    bool (*setRef)(void* value, Object* object) = nullptr;  // false: not of the referenced type
};

// Maps an object of an original tree to its copy; objects outside the tree map to themselves.
class RefRemap {
  public:
    virtual ~RefRemap() = default;
    virtual Object* Map(Object* original) const = 0;
};

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class V>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

template <class V>
inline constexpr bool kIsRef = !std::is_void_v<typename RefTarget<V>::type>;

template <class T>
inline constexpr bool kIsSceneType =
    std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>;

template <class V>
inline constexpr bool kUnsupported = false;

template <class V>
FieldType MakeFieldType();

}  // namespace detail

// One description per C++ type, made on first use.
template <class V>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType<V>();
    return type;
}

// Points references inside a copied tree at the copy. Asset references are shared.
template <class V>
void RemapRefs(V& value, const RefRemap& remap) {
    if constexpr (detail::kIsRef<V>) {
        using T = typename detail::RefTarget<V>::type;
        if constexpr (detail::kIsSceneType<T>) {
            if (Object* o = value.get()) value = V(dynamic_cast<T*>(remap.Map(o)));
        }
    } else if constexpr (detail::IsVector<V>::value) {
        for (auto& element : value) RemapRefs(element, remap);
    }
}

namespace detail {

template <class V>
FieldType MakeFieldType() {
    FieldType t;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, BoolCell>) {
        t.kind = FieldKind::Bool;  // a BoolCell is laid out as its bool
    } else if constexpr (std::is_same_v<V, int>) {
        t.kind = FieldKind::Int32;
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
        t.kind = FieldKind::Int64;
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<V, double>) {
        t.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        t.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        t.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<V, Vector4>) {
        t.kind = FieldKind::Vector4;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        t.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, Color32>) {
        t.kind = FieldKind::Color32;
    } else if constexpr (std::is_same_v<V, Rect>) {
        t.kind = FieldKind::Rect;
    } else if constexpr (std::is_enum_v<V>) {
        t.kind = FieldKind::Enum;
        t.enumType = typeid(V);
        t.getEnum = [](const void* v) { return std::int64_t(*static_cast<const V*>(v)); };
        t.setEnum = [](void* v, std::int64_t n) { *static_cast<V*>(v) = static_cast<V>(n); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename V::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses");
        t.kind = FieldKind::Array;
        t.element = &FieldTypeOf<E>();
        t.size = [](const void* a) { return static_cast<const V*>(a)->size(); };
        t.resize = [](void* a, size_t n) { static_cast<V*>(a)->resize(n); };
        t.at = [](void* a, size_t i) -> void* { return &(*static_cast<V*>(a))[i]; };
    } else if constexpr (kIsRef<V>) {
        using T = typename RefTarget<V>::type;
        t.kind = kIsSceneType<T> ? FieldKind::ObjectRef : FieldKind::AssetRef;
        t.refType = typeid(T);
        t.getRef = [](const void* v) -> Object* { return static_cast<const V*>(v)->get(); };
        t.setRef = [](void* v, Object* o) {
            T* typed = dynamic_cast<T*>(o);
            if (o && !typed) return false;
            *static_cast<V*>(v) = V(typed);
            return true;
        };
    } else {
        static_assert(kUnsupported<V>, "this field type cannot be serialized");
    }
    return t;
}

}  // namespace detail

}  // namespace engine
