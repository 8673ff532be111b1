#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/serialize/FieldType.h"

namespace engine {

// A field of a registered type, by name: a public data member or a getter/setter pair.
class FieldInfo {
  public:
    FieldInfo(std::string name, const FieldType& type) : name_(std::move(name)), type_(&type) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& name() const { return name_; }
    const FieldType& type() const { return *type_; }

    // Hands visit the current value (a temporary for a property).
    virtual void Read(const Component& c, const std::function<void(const void*)>& visit) const = 0;
    // Hands fill the value to write (the member itself, or a temporary for the
    // setter, which then receives it).
    virtual void Write(Component& c, const std::function<void(void*)>& fill) const = 0;
    // from and to are of the same registered type.
    virtual void Copy(const Component& from, Component& to, const RefRemap& remap) const = 0;

  private:
    std::string name_;
    const FieldType* type_;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<std::unique_ptr<FieldInfo>> fields;      // its own, without the base's
};

namespace detail {

template <class T, class V>
class MemberField final : public FieldInfo {
  public:
    MemberField(std::string name, V T::*member)
        : FieldInfo(std::move(name), FieldTypeOf<V>()), member_(member) {}
    void Read(const Component& c, const std::function<void(const void*)>& visit) const override {
        visit(&(static_cast<const T&>(c).*member_));
    }
    void Write(Component& c, const std::function<void(void*)>& fill) const override {
        fill(&(static_cast<T&>(c).*member_));
    }
    void Copy(const Component& from, Component& to, const RefRemap& remap) const override {
        V& target = static_cast<T&>(to).*member_;
        target = static_cast<const T&>(from).*member_;
        RemapRefs(target, remap);
    }

  private:
    V T::*member_;
};

template <class T, class V, class G, class S>
class PropertyField final : public FieldInfo {
  public:
    PropertyField(std::string name, G getter, S setter)
        : FieldInfo(std::move(name), FieldTypeOf<V>()),
          getter_(std::move(getter)),
          setter_(std::move(setter)) {}
    void Read(const Component& c, const std::function<void(const void*)>& visit) const override {
        const V value = std::invoke(getter_, static_cast<const T&>(c));
        visit(&value);
    }
    void Write(Component& c, const std::function<void(void*)>& fill) const override {
        V value = std::invoke(getter_, static_cast<const T&>(c));
        fill(&value);
        std::invoke(setter_, static_cast<T&>(c), std::move(value));
    }
    void Copy(const Component& from, Component& to, const RefRemap& remap) const override {
        V value = std::invoke(getter_, static_cast<const T&>(from));
        RemapRefs(value, remap);
        std::invoke(setter_, static_cast<T&>(to), std::move(value));
    }

  private:
    G getter_;
    S setter_;
};

}  // namespace detail

// Chained registration of one type's base and fields.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    TypeInfo& info() const { return *info_; }

    // The base's fields (registered separately) come first in T's documents.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_->base = std::type_index(typeid(B));
        return *this;
    }
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        info_->fields.push_back(std::make_unique<detail::MemberField<T, V>>(
            std::move(name), static_cast<V T::*>(member)));
        return *this;
    }
    // getter: T const& -> V (a const member function or a callable);
    // setter: (T&, V) (a member function or a callable).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_invocable_v<S, T&, V>, "the setter does not take the getter's type");
        info_->fields.push_back(std::make_unique<detail::PropertyField<T, V, G, S>>(
            std::move(name), std::move(getter), std::move(setter)));
        return *this;
    }

  private:
    TypeInfo* info_;
};

// Component types by name and by C++ type, with their fields. Class-wide: every
// loader and Instantiate read the same registry. Registering a name again
// replaces its entry (tests add types freely).
class TypeRegistry {
  public:
    using AssetResolver =
        std::function<Ref<Object>(std::string_view typeName, std::string_view path)>;
    using AssetNamer = std::function<std::string(const Object& asset)>;

    template <class T>
    static TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered types");
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return TypeBuilder<T>(Add(std::move(name), typeid(T), std::move(create)));
    }
    static void Unregister(std::string_view name);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // By the dynamic type of an instance.
    static const TypeInfo* FindFor(const Component& component) { return Find(typeid(component)); }

    // Null for an unknown or abstract type.
    static std::unique_ptr<Component> Create(std::string_view name);

    // Base fields first. Null when no field has that name.
    static const FieldInfo* FindField(const TypeInfo& type, std::string_view field);
    static void ForEachField(const TypeInfo& type, const std::function<void(const FieldInfo&)>& f);
    // Copies every registered field from one instance of type to another.
    static void CopyFields(const TypeInfo& type, const Component& from, Component& to,
                           const RefRemap& remap);

    // Enum names, written in documents instead of numbers.
    template <class E>
    static void RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, std::int64_t>> table;
        for (const auto& [n, v] : names) table.emplace_back(std::string(n), std::int64_t(v));
        AddEnum(typeid(E), std::move(table));
    }
    template <class E>
    static void RegisterEnum(const std::vector<std::pair<std::string, E>>& names) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, std::int64_t>> table;
        for (const auto& [n, v] : names) table.emplace_back(n, std::int64_t(v));
        AddEnum(typeid(E), std::move(table));
    }
    static const std::string* EnumName(std::type_index type, std::int64_t value);
    static std::optional<std::int64_t> EnumValue(std::type_index type, std::string_view name);
    static bool HasEnum(std::type_index type);

    // Asset references. The asset layer installs the hooks; by default nothing
    // resolves and no asset has a name, so such references stay empty.
    template <class A>
    static void RegisterAssetType(std::string name) {
        AddAssetType(typeid(A), std::move(name));
    }
    static std::string AssetTypeName(std::type_index type);  // "Object" when unregistered
    static void SetAssetResolver(AssetResolver resolver);
    // Asked, in the order added, when the installed resolver finds nothing;
    // removed when the subscription ends.
    static Subscription AddFallbackAssetResolver(AssetResolver resolver);
    static void SetAssetNamer(AssetNamer namer);
    static Ref<Object> ResolveAsset(std::string_view typeName, std::string_view path);
    static std::string NameAsset(const Object& asset);  // empty: no name known

  private:
    static TypeInfo& Add(std::string name, std::type_index type,
                         std::function<std::unique_ptr<Component>()> create);
    static void AddEnum(std::type_index type,
                        std::vector<std::pair<std::string, std::int64_t>> table);
    static void AddAssetType(std::type_index type, std::string name);
};

}  // namespace engine
