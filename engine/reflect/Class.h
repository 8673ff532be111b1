#pragma once

// One description per class, written beside it:
//
//   reflect::Class<UISystem, Use::Both>("UISystem")
//       .Base<UIMod>()
//       .Field("layer", &UISystem::layer)                 // documents and scripts
//       .Field<Use::Saved>("cache", &UISystem::cache)     // documents only
//       .Property("openState", &UISystem::openState)      // scripts, read-only
//       .Method("OnOpen", &UISystem::OnOpen);             // scripts
//
// Saved members go into the TypeRegistry at once (templates, scenes,
// Instantiate, Utils.AddComponent by name); scripted ones are replayed as the
// same lua::Bind<T> calls into every machine opened (OpenScripts).
// docs/architecture.md has the rules.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/lua/Bind.h"
#include "engine/reflect/Description.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::reflect {

// A class-wide-only table (Time, Application, UIEVENT): the tag type that
// carries the statics of T.
template <class T>
struct Statics {};

template <class E>
using EnumValues = std::vector<std::pair<std::string, E>>;

namespace detail {

template <class T>
class ClassDescription final : public Description {
  public:
    using Step = std::function<void(lua::Bind<T>&, lua::LuaState&)>;
    using Description::Description;

    void Add(Step step) { steps_.push_back(std::move(step)); }

    void BindTo(lua::LuaState& vm) const override {
        lua::Bind<T> bind(vm, name());
        for (const auto& step : steps_) step(bind, vm);
    }

  private:
    std::vector<Step> steps_;
};

template <class E>
class EnumDescription final : public Description {
  public:
    EnumDescription(std::string name, EnumValues<E> values)
        : Description(std::move(name), typeid(E), Use::Both), values_(std::move(values)) {}

    void BindTo(lua::LuaState& vm) const override { lua::BindEnum<E>(vm, name(), values_); }

  private:
    EnumValues<E> values_;
};

template <class E>
void RegisterEnumNames(const EnumValues<E>& values) {
    TypeRegistry::RegisterEnum<E>(values);
}

}  // namespace detail

// A top-level enumeration: its names in documents and, unless Saved only,
// a global table of integers.
template <class E>
void Enum(std::string name, EnumValues<E> values, Use use = Use::Both) {
    static_assert(std::is_enum_v<E>);
    detail::RegisterEnumNames(values);
    if (!Has(use, Use::Scripted)) return;
    Descriptions::Add(
        std::make_unique<detail::EnumDescription<E>>(std::move(name), std::move(values)));
}

// An asset class as documents name it in their references ("Texture").
template <class A>
void AssetType(std::string name) {
    TypeRegistry::RegisterAssetType<A>(std::move(name));
}

template <class T, Use ClassUse = Use::Scripted>
class Class {
    static constexpr bool kSaved = Has(ClassUse, Use::Saved);
    static constexpr bool kScripted = Has(ClassUse, Use::Scripted);
    static_assert(!kSaved || std::is_base_of_v<Component, T>,
                  "only components are saved in documents");

  public:
    // ClassUse says whether T is a document type (Saved: a component type in
    // the TypeRegistry), a script class (Scripted) or both; it is the default
    // of the fields and properties described.
    explicit Class(std::string name) {
        if constexpr (kSaved) saved_ = &TypeRegistry::Register<T>(name).info();
        auto description =
            std::make_unique<detail::ClassDescription<T>>(std::move(name), typeid(T), ClassUse);
        desc_ = description.get();
        Descriptions::Add(std::move(description));
    }

    // Instances get every member of B. B may be described later: it is bound first.
    template <class B>
    Class& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        // A base described for scripts only (Component, Behaviour) has no
        // document fields; leaving it out spares every copy a lookup.
        if constexpr (kSaved) {
            const Description* base = Descriptions::Find(typeid(B));
            if (!base || Has(base->use(), Use::Saved)) TypeBuilder<T>(*saved_).template Base<B>();
        }
        if constexpr (kScripted) {
            desc_->Need(typeid(B));
            Step([](lua::Bind<T>& b, lua::LuaState&) { b.template Base<B>(); });
        }
        return *this;
    }

    // .Field("x", &T::x) as the class is used, .Field<Use::Scripted>(...) for
    // scripts only, .Field<Use::Saved>(...) for documents only.
    template <Use U = ClassUse, class M, class C>
    Class& Field(std::string_view name, M C::*member) {
        static_assert(!Saves(U) || kSaved, "a saved member of a class not saved in documents");
        if constexpr (Saves(U)) TypeBuilder<T>(*saved_).Field(std::string(name), member);
        if constexpr (Scripts(U))
            Step([n = std::string(name), member](lua::Bind<T>& b, lua::LuaState&) {
                b.Field(n, member);
            });
        return *this;
    }
    // Scripts only.
    template <class M, class C>
    Class& ReadOnlyField(std::string_view name, M C::*member) {
        if constexpr (kScripted)
            Step([n = std::string(name), member](lua::Bind<T>& b, lua::LuaState&) {
                b.ReadOnlyField(n, member);
            });
        return *this;
    }

    // Read-only: scripts only.
    template <class G>
    Class& Property(std::string_view name, G getter) {
        if constexpr (kScripted)
            Step([n = std::string(name), getter](lua::Bind<T>& b, lua::LuaState&) {
                b.Property(n, getter);
            });
        return *this;
    }
    template <Use U = ClassUse, class G, class S>
    Class& Property(std::string_view name, G getter, S setter) {
        static_assert(!Saves(U) || kSaved, "a saved member of a class not saved in documents");
        if constexpr (Saves(U)) TypeBuilder<T>(*saved_).Property(std::string(name), getter, setter);
        if constexpr (Scripts(U))
            Step([n = std::string(name), getter, setter](lua::Bind<T>& b, lua::LuaState&) {
                b.Property(n, getter, setter);
            });
        return *this;
    }

    // The members below are seen by scripts only. The same name again adds
    // an overload.
    template <class F>
    Class& Method(std::string_view name, F fn) {
        if constexpr (kScripted)
            Step([n = std::string(name), fn](lua::Bind<T>& b, lua::LuaState&) { b.Method(n, fn); });
        return *this;
    }
    template <class F>
    Class& Static(std::string_view name, F fn) {
        if constexpr (kScripted)
            Step([n = std::string(name), fn](lua::Bind<T>& b, lua::LuaState&) { b.Static(n, fn); });
        return *this;
    }
    template <class G>
    Class& StaticProperty(std::string_view name, G getter) {
        if constexpr (kScripted)
            Step([n = std::string(name), getter](lua::Bind<T>& b, lua::LuaState&) {
                b.StaticProperty(n, getter);
            });
        return *this;
    }
    template <class G, class S>
    Class& StaticProperty(std::string_view name, G getter, S setter) {
        if constexpr (kScripted)
            Step([n = std::string(name), getter, setter](lua::Bind<T>& b, lua::LuaState&) {
                b.StaticProperty(n, getter, setter);
            });
        return *this;
    }
    template <class V>
    Class& Constant(std::string_view name, V value) {
        if constexpr (kScripted)
            Step([n = std::string(name), value](lua::Bind<T>& b, lua::LuaState&) {
                b.Constant(n, value);
            });
        return *this;
    }
    template <class... A>
    Class& Constructor() {
        if constexpr (kScripted)
            Step([](lua::Bind<T>& b, lua::LuaState&) { b.template Constructor<A...>(); });
        return *this;
    }
    template <class F>
    Class& Meta(std::string_view event, F fn) {
        if constexpr (kScripted)
            Step([n = std::string(event), fn](lua::Bind<T>& b, lua::LuaState&) { b.Meta(n, fn); });
        return *this;
    }

    // Outer.Name.X: the names in documents and, for a script class, a table
    // of integers under the class; with AlsoGlobal a global table Name too.
    template <class E>
    Class& Enum(std::string_view name, EnumValues<E> values, Scope scope = Scope::Nested) {
        static_assert(std::is_enum_v<E>);
        detail::RegisterEnumNames(values);
        if constexpr (kScripted) {
            if (scope == Scope::AlsoGlobal)
                reflect::Enum<E>(std::string(name), values, Use::Scripted);
            Step([n = std::string(name), values = std::move(values)](
                     lua::Bind<T>& b, lua::LuaState&) { b.template Enum<E>(n, values); });
        }
        return *this;
    }

    // Outer.Name: the class table of another described class U (a record T
    // holds), bound first; it stays a global of its own name too.
    template <class U>
    Class& Nested(std::string_view name) {
        static_assert(kScripted, "nested records are seen by scripts");
        desc_->Need(typeid(U));
        Step([n = std::string(name)](lua::Bind<T>& b, lua::LuaState& vm) {
            const Description* inner = Descriptions::Find(typeid(U));
            if (!inner) throw std::logic_error(n + " is not described");
            b.Constant(n, lua::Bind<U>(vm, inner->name()).type());
        });
        return *this;
    }

  private:
    static constexpr bool Saves(Use use) { return Has(use, Use::Saved); }
    static constexpr bool Scripts(Use use) { return kScripted && Has(use, Use::Scripted); }

    template <class F>
    void Step(F step) {
        desc_->Add(std::move(step));
    }

    TypeInfo* saved_ = nullptr;
    detail::ClassDescription<T>* desc_ = nullptr;
};

}  // namespace engine::reflect
