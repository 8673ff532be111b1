#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "engine/lua/pb/Encoder.h"
#include "engine/lua/pb/Schema.h"
#include "engine/lua/pb/Values.h"
#include "engine/lua/pb/Wire.h"

// Lua values converted to the bits and bytes of their field's wire form.
namespace engine::pb::encode {

// The first doubles past the int64 and uint64 ranges.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

[[noreturn]] void fail(lua_State* L, int index, std::string_view expected);

inline std::string_view stringAt(lua_State* L, int index) {
    size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    return {s, n};
}

// A scalar converted to what goes on the wire: varint or fixed bits, or bytes.
struct Scalar {
    uint64_t bits = 0;
    const char* data = nullptr;
    size_t size = 0;
    bool isZero(WireType wire) const { return wire == WireType::Bytes ? size == 0 : bits == 0; }
};

inline Scalar realBits(FieldType type, double d) {
    Scalar s;
    if (type == FieldType::Double) {
        std::memcpy(&s.bits, &d, sizeof d);
        return s;
    }
    const float f = toFloat(d);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    s.bits = bits;
    return s;
}

// Any value of a singular or element field, checked, with the error worded.
Scalar toScalar(lua_State* L, int index, int luaType, const Field& field);

// The common case of a Lua number that fits its numeric field exactly, as the
// bits toScalar gives it; false for anything else, which toScalar then checks
// and words the error for. Inline: it runs for most fields.
[[gnu::always_inline]] inline bool exactNumber(FieldType type, double d, uint64_t& bits) {
    switch (type) {
        case FieldType::Int32:
        case FieldType::Enum:
        case FieldType::SInt32:
        case FieldType::SFixed32: {
            if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;
            const auto v = static_cast<int32_t>(d);
            if (static_cast<double>(v) != d) return false;
            bits = type == FieldType::SInt32
                       ? (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31)
                   : type == FieldType::SFixed32 ? static_cast<uint32_t>(v)
                                                 : static_cast<uint64_t>(static_cast<int64_t>(v));
            return true;
        }
        case FieldType::UInt32:
        case FieldType::Fixed32: {
            if (!(d >= 0 && d <= UINT32_MAX)) return false;
            const auto v = static_cast<uint32_t>(d);
            bits = v;
            return static_cast<double>(v) == d;
        }
        case FieldType::Int64:
        case FieldType::SFixed64:
        case FieldType::SInt64: {
            if (!(d >= -kTwoTo63 && d < kTwoTo63)) return false;
            const auto v = static_cast<int64_t>(d);
            bits = type == FieldType::SInt64 ? zigzagEncode(v) : static_cast<uint64_t>(v);
            return static_cast<double>(v) == d;
        }
        case FieldType::UInt64:
        case FieldType::Fixed64: {
            if (!(d >= 0 && d < kTwoTo64)) return false;
            const auto v = static_cast<uint64_t>(d);
            bits = v;
            return static_cast<double>(v) == d;
        }
        case FieldType::Float:
        case FieldType::Double: {
            Scalar s = realBits(type, d);
            bits = s.bits;
            return true;
        }
        default:
            return false;
    }
}

inline void writeValue(Writer& out, WireType wire, const Scalar& s) {
    if (wire == WireType::Bytes)
        out.bytes(s.data, s.size);
    else
        out.commit(Writer::putValue(out.room(10), wire, s.bits));
}

}  // namespace engine::pb::encode
