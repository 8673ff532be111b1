#pragma once

// Calling native callables from Lua: signatures, argument conversion in
// order, results, and the records that carry a callable as an upvalue.

#include <lua.hpp>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/StackFwd.h"
#include "engine/lua/detail/Record.h"

namespace engine::lua::detail {

template <class... P>
struct TypeList {};

// Result and parameter list of member function pointers (self not included).
template <class M>
struct MemberFunction;

#define GC_LUA_MEMBER_FUNCTION(QUALIFIERS, IS_CONST)   \
    template <class C, class R, class... A>            \
    struct MemberFunction<R (C::*)(A...) QUALIFIERS> { \
        using Class = C;                               \
        using Result = R;                              \
        using Params = TypeList<A...>;                 \
        static constexpr bool kConst = IS_CONST;       \
    };
GC_LUA_MEMBER_FUNCTION(, false)
GC_LUA_MEMBER_FUNCTION(const, true)
GC_LUA_MEMBER_FUNCTION(noexcept, false)
GC_LUA_MEMBER_FUNCTION(const noexcept, true)
GC_LUA_MEMBER_FUNCTION(&, false)
GC_LUA_MEMBER_FUNCTION(const&, true)
#undef GC_LUA_MEMBER_FUNCTION

// Result and parameters of a free callable: function, function pointer,
// lambda or functor (not a member function pointer).
template <class F>
struct FreeFunction : FreeFunction<decltype(&F::operator())> {};

template <class R, class... A>
struct FreeFunction<R(A...)> {
    using Result = R;
    using Params = TypeList<A...>;
};
template <class R, class... A>
struct FreeFunction<R (*)(A...)> : FreeFunction<R(A...)> {};
template <class R, class... A>
struct FreeFunction<R (*)(A...) noexcept> : FreeFunction<R(A...)> {};
template <class C, class R, class... A>
struct FreeFunction<R (C::*)(A...)> : FreeFunction<R(A...)> {};
template <class C, class R, class... A>
struct FreeFunction<R (C::*)(A...) const> : FreeFunction<R(A...)> {};
template <class C, class R, class... A>
struct FreeFunction<R (C::*)(A...) noexcept> : FreeFunction<R(A...)> {};
template <class C, class R, class... A>
struct FreeFunction<R (C::*)(A...) const noexcept> : FreeFunction<R(A...)> {};

// A lua_State* parameter receives the calling state and takes no argument.
template <class P>
constexpr bool kTakesArgument = !std::is_same_v<std::decay_t<P>, lua_State*>;

template <class... P>
constexpr int Arity() {
    return (0 + ... + (kTakesArgument<P> ? 1 : 0));
}

// Stack index of each parameter's argument (0 for lua_State*).
template <class... P>
constexpr std::array<int, sizeof...(P)> StackIndices() {
    std::array<int, sizeof...(P)> out{};
    int next = 1;
    std::size_t i = 0;
    ((out[i++] = kTakesArgument<P> ? next++ : 0), ...);
    return out;
}

template <class P>
decltype(auto) GetArg(lua_State* L, int index) {
    if constexpr (!kTakesArgument<P>)
        return L;
    else
        return StackOf<P>::Check(L, index);
}

template <class P>
using ArgHolder = decltype(GetArg<P>(nullptr, 0));

template <class P>
bool IsArg(lua_State* L, int index) {
    if constexpr (!kTakesArgument<P>)
        return true;
    else
        return StackOf<P>::Is(L, index);
}

template <class P>
void AppendName(lua_State* L, std::string& names) {
    if constexpr (kTakesArgument<P>) {
        if (!names.empty()) names += ", ";
        names += StackOf<P>::Name(L);
    }
}

template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

// Pushes a result: a tuple is several results, anything else one.
template <class V>
int PushResult(lua_State* L, V&& value) {
    using Plain = std::remove_cvref_t<V>;
    if constexpr (IsTuple<Plain>::value) {
        std::apply(
            [L](auto&&... items) {
                (StackOf<decltype(items)>::Push(L, std::forward<decltype(items)>(items)), ...);
            },
            std::forward<V>(value));
        return static_cast<int>(std::tuple_size_v<Plain>);
    } else {
        StackOf<V>::Push(L, std::forward<V>(value));
        return 1;
    }
}

// A callable with its conversion: P are the parameters as Lua sees them (self
// first for methods), R the result.
template <class F, class R, class... P>
class FunctionRecord final : public Record {
  public:
    FunctionRecord(std::string owner, std::string member, MemberKind kind, F fn)
        : Record(std::move(owner), std::move(member), kind), fn_(std::move(fn)) {}

    int Invoke(lua_State* L) { return InvokeWith(L, std::index_sequence_for<P...>{}); }
    int Call(lua_State* L) override { return Invoke(L); }

    bool Matches(lua_State* L, bool exact) const override {
        int given = lua_gettop(L);
        constexpr int arity = Arity<P...>();
        if (exact ? given != arity : given > arity) return false;
        return MatchesWith(L, std::index_sequence_for<P...>{});
    }

    std::string Signature([[maybe_unused]] lua_State* L) const override {
        std::string names;
        (AppendName<P>(L, names), ...);
        return QualifiedName() + "(" + names + ")";
    }

  private:
    template <std::size_t... I>
    int InvokeWith([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
        [[maybe_unused]] constexpr auto indices = StackIndices<P...>();
        // Braced initialisation converts the arguments left to right, so the
        // first bad one is the one reported.
        std::tuple<ArgHolder<P>...> args{GetArg<P>(L, indices[I])...};
        if constexpr (std::is_void_v<R>) {
            std::invoke(fn_, std::get<I>(std::move(args))...);
            return 0;
        } else {
            return PushResult(L, std::invoke(fn_, std::get<I>(std::move(args))...));
        }
    }

    template <std::size_t... I>
    bool MatchesWith([[maybe_unused]] lua_State* L, std::index_sequence<I...>) const {
        [[maybe_unused]] constexpr auto indices = StackIndices<P...>();
        return (IsArg<P>(L, indices[I]) && ...);
    }

    F fn_;
};

template <class F, class R, class Params>
struct RecordFor;
template <class F, class R, class... P>
struct RecordFor<F, R, TypeList<P...>> {
    using type = FunctionRecord<F, R, P...>;
};

// Record type for a free callable (its own parameters) ...
template <class F>
using FreeRecord =
    typename RecordFor<F, typename FreeFunction<F>::Result, typename FreeFunction<F>::Params>::type;

// ... and for a member function pointer called on a Self.
template <class Self, class M, class Params = typename MemberFunction<M>::Params>
struct MemberRecordFor;
template <class Self, class M, class... A>
struct MemberRecordFor<Self, M, TypeList<A...>> {
    using SelfRef = std::conditional_t<MemberFunction<M>::kConst, const Self&, Self&>;
    using type = FunctionRecord<M, typename MemberFunction<M>::Result, SelfRef, A...>;
};

// The C entry point of a single callable: no virtual call on the way.
template <class Rec>
int Dispatch(lua_State* L) {
    auto* record = static_cast<Rec*>(lua_touserdata(L, lua_upvalueindex(1)));
    NativeScope scope(record->life());
    try {
        return record->Invoke(L);
    } catch (...) {
        PushCurrentException(L, *record);
    }
    return lua_error(L);
}

}  // namespace engine::lua::detail
