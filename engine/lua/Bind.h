#pragma once

// Declarative class registration, the binding layer's machinery. Production
// classes are described through engine/reflect/Class.h, which replays these
// calls into every machine it opens:
//
//   Bind<NetworkManager>(vm, "NetworkManager")
//       .Static("instance", &NetworkManager::instance)
//       .Method("Send", &NetworkManager::Send)
//       .Field("netStatus", &NetworkManager::netStatus)
//       .Property("openState", &NetworkManager::OpenState);
//
// Instance members are reached as obj.field and obj:Method(...), class-wide
// ones as Class.member and Class.Method(...). docs/lua-binding.md has the rules.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/lua/Stack.h"
#include "engine/lua/StackClass.h"
#include "engine/lua/StackRef.h"
#include "engine/lua/detail/Invoke.h"
#include "engine/lua/detail/VmState.h"

namespace engine::lua {

namespace detail {

// Record type of a callable bound on class T: member function pointers are
// called on a T (so members inherited from unregistered bases work too).
template <class T, class F>
struct BoundRecord {
    using type = FreeRecord<F>;
};
template <class T, class F>
requires std::is_member_function_pointer_v<F>
struct BoundRecord<T, F> {
    static_assert(std::is_base_of_v<typename MemberFunction<F>::Class, T>,
                  "member of an unrelated class");
    using type = typename MemberRecordFor<T, F>::type;
};

// A table of the enumeration's names and integer values.
template <class Values>
void PushEnumTable(lua_State* L, const Values& values) {
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
        PushArg(L, value);
        lua_setfield(L, -2, std::string_view(key).data());
    }
}

}  // namespace detail

template <class T>
class Bind {
  public:
    Bind(LuaState& vm, std::string_view name) : vm_(vm.vm()) {
        cls_ = vm_.FindByTag(detail::TypeTag<T>());
        if (cls_) {
            if (cls_->name() != name)
                throw std::logic_error("class " + cls_->name() + " bound again as " +
                                       std::string(name));
            return;
        }
        constexpr bool object = ObjectClass<T>;
        cls_ = &vm_.AddClass(std::string(name), typeid(T), detail::TypeTag<T>(),
                             object ? detail::ClassKind::Object : detail::ClassKind::Value,
                             object || !std::is_trivially_destructible_v<T>);
        if constexpr (object && !std::is_same_v<T, Object>) vm_.SetBase(*cls_, Require<Object>());
    }

    // Instances get every member of B; B must be registered already.
    template <class B>
    Bind& Base() {
        static_assert(ObjectClass<T> && std::is_base_of_v<B, T>,
                      "bases are engine object classes T derives from");
        vm_.SetBase(*cls_, Require<B>());
        return *this;
    }

    // obj:name(...). A member function pointer, or a callable taking the
    // object first. The same name again adds an overload.
    template <class F>
    Bind& Method(std::string_view name, F fn) {
        return Add<typename detail::BoundRecord<T, F>::type>(
            detail::Slot::Methods, name, detail::MemberKind::Method, std::move(fn));
    }

    // obj.name, readable and (unless const) writable.
    template <class M, class C>
    Bind& Field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
        ReadOnlyField(name, member);
        if constexpr (std::is_copy_assignable_v<M>)
            Setter(name, [member](T& self, M value) { self.*member = std::move(value); });
        return *this;
    }

    template <class M, class C>
    Bind& ReadOnlyField(std::string_view name, M C::*member) {
        return Getter(name, [member](T& self) -> const M& { return self.*member; });
    }

    // obj.name through a getter (and a setter): member function pointers or
    // callables taking the object first.
    template <class G>
    Bind& Property(std::string_view name, G getter) {
        return Getter(name, std::move(getter));
    }
    template <class G, class S>
    Bind& Property(std::string_view name, G getter, S setter) {
        Getter(name, std::move(getter));
        return Setter(name, std::move(setter));
    }

    // Class.name as a class-wide field (a pointer to a static variable) ...
    template <class V>
    requires(!std::is_function_v<V>) Bind& Static(std::string_view name, V* variable) {
        AddStaticGetter(name, [variable]() -> const V& { return *variable; });
        if constexpr (!std::is_const_v<V> && std::is_copy_assignable_v<V>)
            AddStaticSetter(name, [variable](V value) { *variable = std::move(value); });
        return *this;
    }

    // ... or Class.name(...) as a class-wide function (overloads allowed).
    template <class F>
    Bind& Static(std::string_view name, F fn) {
        return Add<detail::FreeRecord<F>>(detail::Slot::ClassTable, name,
                                          detail::MemberKind::Function, std::move(fn));
    }

    template <class G>
    Bind& StaticProperty(std::string_view name, G getter) {
        return AddStaticGetter(name, std::move(getter));
    }
    template <class G, class S>
    Bind& StaticProperty(std::string_view name, G getter, S setter) {
        AddStaticGetter(name, std::move(getter));
        return AddStaticSetter(name, std::move(setter));
    }

    // Class.name, a value stored in the class table.
    template <class V>
    Bind& Constant(std::string_view name, const V& value) {
        detail::PushArg(vm_.state(), value);
        vm_.SetRaw(*cls_, detail::Slot::ClassTable, name);
        return *this;
    }

    // Class.name.X: a nested enumeration as a table of integers. Name the
    // enumeration type: .Enum<PosMode>("PosMode", {{"X", PosMode::X}, ...}).
    template <class E>
    Bind& Enum(std::string_view name, std::initializer_list<std::pair<const char*, E>> values) {
        PushEnumTable(vm_.state(), values);
        vm_.SetRaw(*cls_, detail::Slot::ClassTable, name);
        return *this;
    }
    template <class E>
    Bind& Enum(std::string_view name, const std::vector<std::pair<std::string, E>>& values) {
        PushEnumTable(vm_.state(), values);
        vm_.SetRaw(*cls_, detail::Slot::ClassTable, name);
        return *this;
    }

    // Class.New(a...): a copy for value classes, a Lua-owned object for
    // engine objects (deleted when collected). Several make overloads.
    template <class... A>
    Bind& Constructor() {
        if constexpr (ObjectClass<T>)
            return Static("New",
                          [](A... args) { return std::make_unique<T>(std::forward<A>(args)...); });
        else
            return Static("New", [](A... args) { return T(std::forward<A>(args)...); });
    }

    // A metamethod on instances ("__add", "__eq", "__tostring", ...).
    // Operands arrive in Lua's order; overloads sort out `2 * v` from `v * 2`.
    template <class F>
    Bind& Meta(std::string_view event, F fn) {
        if (event == "__index" || event == "__newindex" || event == "__gc")
            throw std::logic_error("metamethod " + std::string(event) +
                                   " belongs to the binding layer");
        return Add<typename detail::BoundRecord<T, F>::type>(
            detail::Slot::Metatable, event, detail::MemberKind::Meta, std::move(fn));
    }

    Type type() const { return Type(*cls_); }

  private:
    template <class B>
    const detail::ClassInfo& Require() {
        const detail::ClassInfo* base = vm_.FindByTag(detail::TypeTag<B>());
        if (!base)
            throw std::logic_error("base of " + cls_->name() +
                                   " is not registered: " + detail::CxxName(typeid(B)));
        return *base;
    }

    template <class Rec, class F>
    Bind& Add(detail::Slot slot, std::string_view name, detail::MemberKind kind, F fn) {
        auto record = std::make_unique<Rec>(cls_->name(), std::string(name), kind, std::move(fn));
        vm_.AddCallable(*cls_, slot, name, std::move(record), &detail::Dispatch<Rec>);
        return *this;
    }

    template <class G>
    Bind& Getter(std::string_view name, G getter) {
        return Add<typename detail::BoundRecord<T, G>::type>(
            detail::Slot::Getters, name, detail::MemberKind::Getter, std::move(getter));
    }
    template <class S>
    Bind& Setter(std::string_view name, S setter) {
        return Add<typename detail::BoundRecord<T, S>::type>(
            detail::Slot::Setters, name, detail::MemberKind::Setter, std::move(setter));
    }
    template <class G>
    Bind& AddStaticGetter(std::string_view name, G getter) {
        return Add<detail::FreeRecord<G>>(detail::Slot::StaticGetters, name,
                                          detail::MemberKind::StaticGetter, std::move(getter));
    }
    template <class S>
    Bind& AddStaticSetter(std::string_view name, S setter) {
        return Add<detail::FreeRecord<S>>(detail::Slot::StaticSetters, name,
                                          detail::MemberKind::StaticSetter, std::move(setter));
    }

    template <class Values>
    static void PushEnumTable(lua_State* L, const Values& values) {
        detail::PushEnumTable(L, values);
    }

    detail::VmState& vm_;
    detail::ClassInfo* cls_ = nullptr;
};

// A global function under a dotted name ("Utils.Md5"); tables on the way are
// created.
template <class F>
void BindFunction(LuaState& vm, std::string_view dottedName, F fn) {
    using Rec = detail::FreeRecord<F>;
    detail::VmState& state = vm.vm();
    detail::Record& record = state.Keep(std::make_unique<Rec>(
        "", std::string(dottedName), detail::MemberKind::Function, std::move(fn)));
    lua_pushlightuserdata(state.state(), &record);
    lua_pushcclosure(state.state(), &detail::Dispatch<Rec>, 1);
    state.SetGlobal(dottedName);
}

// A global enumeration table ("UILayer.FULL").
template <class E>
void BindEnum(LuaState& vm, std::string_view dottedName,
              std::initializer_list<std::pair<const char*, E>> values) {
    detail::PushEnumTable(vm.state(), values);
    vm.vm().SetGlobal(dottedName);
}
template <class E>
void BindEnum(LuaState& vm, std::string_view dottedName,
              const std::vector<std::pair<std::string, E>>& values) {
    detail::PushEnumTable(vm.state(), values);
    vm.vm().SetGlobal(dottedName);
}

// Stores any convertible value under a dotted global name.
template <class V>
void SetGlobal(LuaState& vm, std::string_view dottedName, const V& value) {
    detail::PushArg(vm.state(), value);
    vm.vm().SetGlobal(dottedName);
}

}  // namespace engine::lua
