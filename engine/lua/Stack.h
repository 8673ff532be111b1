/*
 * Moves plain values between C++ and the Lua stack through one Stack specialization per type. Push
 * leaves a single value on top of the stack, Is tells whether a slot suits the type, and Check
 * turns the slot into C++ or throws. Check can be looser than Is: a numeric string passes an
 * integer's Check but not its Is. Optionals, lists and maps hand their contents to the element
 * type's conversion, and CheckElement adds the failing key to the error. Table checks make the
 * index absolute first, because reading elements moves the top of the stack.
 */
#pragma once

// Conversions of plain values: numbers, booleans, strings, byte buffers,
// optionals, string lists and string maps.

#include <lua.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/BoolCell.h"
#include "engine/lua/StackFwd.h"
#include "engine/lua/detail/ArgError.h"

namespace engine::lua {

namespace detail {

// Turns a relative index into one that still names the same slot after pushes: with 5 values on
// the stack, -2 becomes 5 - 2 + 1 = 4. Pseudo-indices, at or below LUA_REGISTRYINDEX, do not
// depend on the top and pass through.
inline int AbsIndex(lua_State* L, int index) {
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}

// Tests the type tag, so the string "12" is not a number here, although lua_isnumber would say it
// is.
inline bool IsNumber(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNUMBER;
}

// Whether a Lua number converts to T without loss: integral and in range.
template <class T>
bool FitsInteger(lua_Number n) {
    if (std::trunc(n) != n) return false;  // also false for NaN
    constexpr int digits = std::numeric_limits<T>::digits;
    // The bound is the first value past the maximum, a power of two and therefore exact as a
    // double. The maximum itself may not be: 2^63 - 1 would round up to 2^63. For uint8_t digits
    // is 8 and the limit 256, so 255 fits and 256 does not.
    const lua_Number limit = std::ldexp(1.0, digits);
    // For int8_t the limit is 128, which admits -128 to 127. Infinity passes the trunc test above
    // and is turned away by these bounds.
    if constexpr (std::is_signed_v<T>) return n >= -limit && n < limit;
    return n >= 0 && n < limit;
}

template <class T>
constexpr bool kIsByte = std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::byte> ||
                         std::is_same_v<T, char> || std::is_same_v<T, std::int8_t>;

template <class T>
constexpr bool kIsStringLike =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

std::string NumberText(lua_Number n);

// Runs after a conversion has already failed and looks at the value again to choose the message.
// For a uint8_t, true is a wrong type, 1.5 has no integer representation and 300 is out of range.
template <class T>
[[noreturn, gnu::noinline]] void ThrowNotInteger(lua_State* L, int index) {
    // Numeric strings go on to the number messages, since Check accepts them as numbers.
    if (!IsNumber(L, index) && !(lua_type(L, index) == LUA_TSTRING && lua_isnumber(L, index)))
        ThrowWrongType(L, index, "integer");
    lua_Number n = lua_tonumber(L, index);
    if (std::trunc(n) != n)
        ThrowBadValue(index, "number " + NumberText(n) + " has no integer representation");
    ThrowBadValue(index, "integer " + NumberText(n) + " out of range");
}

}  // namespace detail

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Stack<T> {
    // A Lua number is a double, so magnitudes above 2^53 may be rounded: 2^53 + 1 arrives as 2^53.
    // Int64 carries such values exactly.
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    // Stricter than Check: the string "42" is refused here, while Check converts it to 42.
    static bool Is(lua_State* L, int index) {
        return detail::IsNumber(L, index) && detail::FitsInteger<T>(lua_tonumber(L, index));
    }
    // One API call for a nonzero number. Numeric strings pass, as in Lua;
    // lua_tonumber gives 0 for non-numbers too, so 0 needs a second look.
    static T Check(lua_State* L, int index) {
        lua_Number n = lua_tonumber(L, index);
        if (detail::FitsInteger<T>(n) && (n != 0 || lua_isnumber(L, index)))
            return static_cast<T>(n);
        detail::ThrowNotInteger<T>(L, index);
    }
    static std::string Name(lua_State*) { return "integer"; }
};

template <class T>
requires std::is_floating_point_v<T>
struct Stack<T> {
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static bool Is(lua_State* L, int index) { return detail::IsNumber(L, index); }
    static T Check(lua_State* L, int index) {
        lua_Number n = lua_tonumber(L, index);
        // Zero is the only result that can also mean "not a number", so only then is the slot
        // tested again. NaN compares unequal to 0 and passes as a number.
        if (n == 0 && !lua_isnumber(L, index)) detail::ThrowWrongType(L, index, "number");
        return static_cast<T>(n);
    }
    static std::string Name(lua_State*) { return "number"; }
};

// Enumerations travel as their integer values.
template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Push(lua_State* L, T value) {
        Stack<Underlying>::Push(L, static_cast<Underlying>(value));
    }
    static bool Is(lua_State* L, int index) { return Stack<Underlying>::Is(L, index); }
    static T Check(lua_State* L, int index) {
        // Only the range of the underlying type is checked, not whether an enumerator has the
        // value: with enumerators 0 to 2, a 7 still comes through.
        return static_cast<T>(Stack<Underlying>::Check(L, index));
    }
    static std::string Name(lua_State*) { return "integer"; }
};

// A missing argument and nil read as false; other types are errors.
template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool Is(lua_State* L, int index) {
        return lua_isboolean(L, index) || lua_isnoneornil(L, index);
    }
    static bool Check(lua_State* L, int index) {
        // Must come before lua_toboolean, which follows Lua's truth rule and would read 0 or an
        // empty string as true.
        if (!Is(L, index)) detail::ThrowWrongType(L, index, "boolean");
        return lua_toboolean(L, index) != 0;
    }
    static std::string Name(lua_State*) { return "boolean"; }
};

// Reads and writes exactly like bool, nil as false included, so scripts see no difference. Check
// relies on BoolCell converting implicitly from bool.
template <>
struct Stack<BoolCell> {
    static void Push(lua_State* L, BoolCell value) { lua_pushboolean(L, value.value); }
    static bool Is(lua_State* L, int index) { return Stack<bool>::Is(L, index); }
    static BoolCell Check(lua_State* L, int index) { return Stack<bool>::Check(L, index); }
    static std::string Name(lua_State*) { return "boolean"; }
};

template <>
struct Stack<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index); }
    // Does not look at the slot and cannot fail; only Is tells whether the value really is nil.
    static std::nullptr_t Check(lua_State*, int) { return nullptr; }
    static std::string Name(lua_State*) { return "nil"; }
};

namespace detail {

// Strings are byte strings: length-counted both ways, zeros included. Numbers
// are accepted where a string is expected, as Lua itself does.
inline std::string_view CheckStringView(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) ThrowWrongType(L, index, "string");
    std::size_t length = 0;
    // For a number this replaces the stack slot itself with its text, 12 becoming "12". A table
    // key being walked with lua_next must therefore not get here as a number, or the walk loses
    // its place.
    const char* data = lua_tolstring(L, index, &length);
    return {data, length};
}

// Lua makes its own copy of the bytes, so the caller's buffer may go away right after the push.
inline void PushBytes(lua_State* L, const void* data, std::size_t size) {
    lua_pushlstring(L, static_cast<const char*>(data), size);
}

// Shared by the types that travel as Lua strings. Is takes real strings only, whereas
// CheckStringView also lets numbers through.
struct StringStack {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static std::string Name(lua_State*) { return "string"; }
};

}  // namespace detail

template <>
struct Stack<std::string> : detail::StringStack {
    static void Push(lua_State* L, const std::string& value) {
        detail::PushBytes(L, value.data(), value.size());
    }
    // Copies the bytes out, so the result outlives the stack slot.
    static std::string Check(lua_State* L, int index) {
        return std::string(detail::CheckStringView(L, index));
    }
};

// A view into the Lua string: valid while the value stays on the stack, so
// only as a parameter of a bound function.
template <>
struct Stack<std::string_view> : detail::StringStack {
    static void Push(lua_State* L, std::string_view value) {
        detail::PushBytes(L, value.data(), value.size());
    }
    static std::string_view Check(lua_State* L, int index) {
        return detail::CheckStringView(L, index);
    }
};

// C strings: null pointers are nil both ways.
template <>
struct Stack<const char*> : detail::StringStack {
    static void Push(lua_State* L, const char* value) {
        // lua_pushstring measures up to the first zero byte, so anything after an embedded zero is
        // not pushed.
        if (value)
            lua_pushstring(L, value);
        else
            lua_pushnil(L);
    }
    static const char* Check(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        // The pointer leads into the Lua string and is good only while that string is alive. Lua
        // ends its strings with a zero, so it reads as a C string, but the length is dropped and
        // an embedded zero cuts it short.
        return detail::CheckStringView(L, index).data();
    }
};

template <>
struct Stack<char*> : Stack<const char*> {};

// Byte buffers are Lua strings holding exactly those bytes.
template <class B>
requires detail::kIsByte<B>
struct Stack<std::vector<B>> : detail::StringStack {
    static void Push(lua_State* L, const std::vector<B>& value) {
        detail::PushBytes(L, value.data(), value.size());
    }
    static std::vector<B> Check(lua_State* L, int index) {
        std::string_view bytes = detail::CheckStringView(L, index);
        auto* first = reinterpret_cast<const B*>(bytes.data());
        // The bytes are copied, and an empty string gives an empty vector. A number arrives as its
        // text: 12 gives the two bytes '1' and '2'.
        return std::vector<B>(first, first + bytes.size());
    }
    static std::string Name(lua_State*) { return "byte string"; }
};

// A view of a byte string, for parameters (valid during the call).
template <class B>
requires detail::kIsByte<std::remove_const_t<B>>
struct Stack<std::span<B>> : detail::StringStack {
    static_assert(std::is_const_v<B>, "Lua strings are immutable: use std::span<const T>");
    static void Push(lua_State* L, std::span<B> value) {
        detail::PushBytes(L, value.data(), value.size());
    }
    static std::span<B> Check(lua_State* L, int index) {
        std::string_view bytes = detail::CheckStringView(L, index);
        // Points straight into the Lua string without a copy. B is const here, so the cast keeps
        // the bytes read-only.
        return {reinterpret_cast<B*>(bytes.data()), bytes.size()};
    }
    static std::string Name(lua_State*) { return "byte string"; }
};

// Absent is nil both ways.
template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value)
            Stack<T>::Push(L, *value);
        else
            lua_pushnil(L);
    }
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || Stack<T>::Is(L, index);
    }
    static std::optional<T> Check(lua_State* L, int index) {
        // Has to precede T's own Check, which may accept nil with another meaning: for
        // optional<bool> a nil would otherwise come back as false instead of absent.
        if (lua_isnoneornil(L, index)) return std::nullopt;
        return Stack<T>::Check(L, index);
    }
    static std::string Name(lua_State* L) { return Stack<T>::Name(L) + " or nil"; }
};

namespace detail {

// Converts the element on top of the stack, naming it when it fails; the
// error is reported against the table's own stack slot.
template <class T>
T CheckElement(lua_State* L, int restoreTop, int tableIndex, const std::string& key) {
    try {
        // An absolute index, so it goes on naming the element even if the conversion pushes values
        // of its own.
        return StackOf<T>::Check(L, lua_gettop(L));
    } catch (const ConversionError& error) {
        // Drops the element, a map's key beneath it and anything the conversion left, so the stack
        // is as it was before the walk. With {"a", true} as a string list, the message then starts
        // with "element 2:".
        lua_settop(L, restoreTop);
        ThrowBadValue(tableIndex, "element " + key + ": " + error.what());
    }
}

}  // namespace detail

// String lists are Lua sequences (1-based) both ways.
template <>
struct Stack<std::vector<std::string>> {
    static void Push(lua_State* L, const std::vector<std::string>& value) {
        lua_createtable(L, static_cast<int>(value.size()), 0);
        for (std::size_t i = 0; i < value.size(); ++i) {
            Stack<std::string>::Push(L, value[i]);
            // Stores under i + 1, so value[0] lands at key 1, and pops the string, which leaves
            // the table on top for the next round.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
    // Looks at the table alone, not its elements: {true} passes here and fails in Check.
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
    static std::vector<std::string> Check(lua_State* L, int index) {
        index = detail::AbsIndex(L, index);
        if (!lua_istable(L, index)) detail::ThrowWrongType(L, index, Name(L));
        std::vector<std::string> out;
        int top = lua_gettop(L);
        // The raw length, without __len. A nil found below it is an error for that element, not
        // skipped.
        int length = static_cast<int>(lua_objlen(L, index));
        out.reserve(length);
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, i);
            // A number element is turned into text in its pushed copy, so the script's table keeps
            // its number.
            out.push_back(detail::CheckElement<std::string>(L, top, index, std::to_string(i)));
            // Resetting per element holds the walk to one extra slot, however long the list is.
            lua_settop(L, top);
        }
        return out;
    }
    static std::string Name(lua_State*) { return "table of strings"; }
};

// String-keyed maps are Lua tables both ways; non-string keys are errors.
template <class Map>
struct MapStack {
    using Value = typename Map::mapped_type;
    static void Push(lua_State* L, const Map& value) {
        lua_createtable(L, 0, static_cast<int>(value.size()));
        for (const auto& [key, item] : value) {
            Stack<std::string>::Push(L, key);
            detail::PushArg(L, item);
            // Takes the key and the value off the stack and leaves the table on top; raw, so no
            // metamethod runs.
            lua_rawset(L, -3);
        }
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
    static Map Check(lua_State* L, int index) {
        index = detail::AbsIndex(L, index);
        if (!lua_istable(L, index)) detail::ThrowWrongType(L, index, Name(L));
        Map out;
        int top = lua_gettop(L);
        // A nil key asks lua_next for the first entry.
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            // Tested before the key is read as a string, because reading would convert a number
            // key in place and upset lua_next. A sequence such as {"x"} fails here, its key being
            // the number 1.
            if (lua_type(L, -2) != LUA_TSTRING) {
                lua_settop(L, top);
                detail::ThrowBadValue(index, "table with a non-string key");
            }
            std::string key(detail::CheckStringView(L, -2));
            out.emplace(key, detail::CheckElement<Value>(L, top, index, "'" + key + "'"));
            // Pops the value but keeps the key, from which lua_next finds the next entry. When
            // none is left it pops the key too, and the stack is back at its starting height.
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string Name(lua_State*) { return "table with string keys"; }
};

template <class V>
struct Stack<std::map<std::string, V>> : MapStack<std::map<std::string, V>> {};

// Integer-keyed maps are Lua tables with those integer keys, both ways; a
// key that is not an integer of the type is an error.
template <class K, class V>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct Stack<std::map<K, V>> {
    static void Push(lua_State* L, const std::map<K, V>& value) {
        lua_createtable(L, 0, static_cast<int>(value.size()));
        for (const auto& [key, item] : value) {
            Stack<K>::Push(L, key);
            detail::PushArg(L, item);
            lua_rawset(L, -3);
        }
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
    static std::map<K, V> Check(lua_State* L, int index) {
        index = detail::AbsIndex(L, index);
        if (!lua_istable(L, index)) detail::ThrowWrongType(L, index, Name(L));
        std::map<K, V> out;
        int top = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            // Is rather than Check decides, since Check would take the string "1" and let it
            // collide with the number 1. For a uint8_t key, "1", 1.5 and 300 are all refused.
            if (!Stack<K>::Is(L, -2)) {
                lua_settop(L, top);
                detail::ThrowBadValue(index, "table with a key that is not an integer");
            }
            // Cannot fail after the test above, and reading a number key leaves it unchanged for
            // lua_next.
            const K key = Stack<K>::Check(L, -2);
            out.emplace(key, detail::CheckElement<V>(L, top, index, std::to_string(key)));
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string Name(lua_State*) { return "table with integer keys"; }
};
// Behaves as std::map does; only the order in which Push walks the entries differs, and a Lua
// table does not keep that order.
template <class V>
struct Stack<std::unordered_map<std::string, V>> : MapStack<std::unordered_map<std::string, V>> {};

}  // namespace engine::lua
