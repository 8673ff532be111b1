#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/lua/StackFwd.h"
#include "engine/lua/detail/Call.h"
#include "engine/lua/detail/VmLife.h"

namespace engine::lua {

// A Lua value held by native code: it stays alive (not collected) while any
// copy of the reference exists. Once the machine is disposed every reference
// is inert: calls do nothing, reads give default values, nothing is reported.
// Main thread only, like the machine.
class LuaValue {
  public:
    LuaValue() = default;
    explicit LuaValue(std::shared_ptr<detail::RefSlot> slot) : slot_(std::move(slot)) {}

    // Holds a value and its machine is still open.
    bool valid() const { return slot_ && slot_->state(); }
    explicit operator bool() const { return valid(); }
    // Lets go of this holder's share; the value is freed with the last one.
    void Release() { slot_.reset(); }

    bool IsNil() const;

    // The value converted to T; throws ConversionError when it does not fit.
    template <class T>
    T As() const {
        static_assert(!detail::kIsView<T> && !std::is_same_v<T, std::string_view>,
                      "views would dangle");
        detail::CallFrame frame = detail::BeginCall(slot_.get());
        if (!frame.L) return T{};
        detail::ResultGuard guard(frame, 1);
        return detail::ConvertResult<T>(frame.L, -1);
    }

    // Calls the value (a function, or anything with __call). R is void for no
    // result, else the first result converted to R. Throws LuaError when the
    // Lua code fails. An inert reference returns R{}.
    template <class R = void, class... A>
    R Call(const A&... args) const {
        static_assert(!detail::kIsView<R> && !std::is_same_v<R, std::string_view>,
                      "views would dangle");
        detail::CallFrame frame = detail::BeginCall(slot_.get());
        if (!frame.L) return R();
        detail::PushArgs(frame, 1, args...);
        if constexpr (std::is_void_v<R>) {
            detail::InvokeCall(frame, sizeof...(A), 0);
        } else {
            detail::InvokeCall(frame, sizeof...(A), 1);
            detail::ResultGuard guard(frame, 1);
            return detail::ConvertResult<R>(frame.L, -1);
        }
    }

    // Same machine and same Lua value (raw equality).
    friend bool operator==(const LuaValue& a, const LuaValue& b);

    const std::shared_ptr<detail::RefSlot>& slot() const { return slot_; }

  protected:
    std::shared_ptr<detail::RefSlot> slot_;
};

// A reference to a Lua function. Converting anything else to it fails; nil
// gives an empty reference.
class LuaFunction : public LuaValue {
  public:
    using LuaValue::LuaValue;
};

// A reference to a Lua table. Reads and writes honour metatables and run
// protected (an __index that fails throws LuaError).
class LuaTable : public LuaValue {
  public:
    using LuaValue::LuaValue;

    template <class V = LuaValue, class K>
    V Get(const K& key) const {
        static_assert(!detail::kIsView<V> && !std::is_same_v<V, std::string_view>,
                      "views would dangle");
        detail::CallFrame frame = detail::BeginTableOp(slot_.get(), detail::TableOp::Get);
        if (!frame.L) return V();
        detail::PushArgs(frame, 2, key);
        detail::InvokeCall(frame, 2, 1);
        detail::ResultGuard guard(frame, 1);
        return detail::ConvertResult<V>(frame.L, -1);
    }

    template <class K, class V>
    void Set(const K& key, const V& value) const {
        detail::CallFrame frame = detail::BeginTableOp(slot_.get(), detail::TableOp::Set);
        if (!frame.L) return;
        detail::PushArgs(frame, 2, key, value);
        detail::InvokeCall(frame, 3, 0);
    }

    LuaFunction GetFunction(std::string_view key) const;
    // The border of the sequence part (the # operator without metamethods).
    std::size_t Length() const;
};

}  // namespace engine::lua
