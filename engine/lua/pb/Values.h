#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/lua/pb/Schema.h"

struct lua_State;

// Conversions between Lua values and protobuf scalars shared by the encoder,
// the decoder and the reflection calls.
namespace engine::pb {

// The float nearest to d, as protoc's runtimes convert: a double past
// FLT_MAX by up to half an ulp (that included) gives FLT_MAX, one further
// out infinity. A plain cast is undefined beyond float's range.
inline float toFloat(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr double kHalfUlpPastMax = 0x1.ffffffp127;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (d > kMax) return d > kHalfUlpPastMax ? kInf : std::numeric_limits<float>::max();
    if (d < -kMax) return d < -kHalfUlpPastMax ? -kInf : -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

// 64-bit integers stay numbers while a double holds them exactly (|v| <= 2^53);
// beyond that they become "#" followed by the decimal digits.
void pushInt64(lua_State* L, int64_t v);
void pushUInt64(lua_State* L, uint64_t v);

// Decimal integer text, optionally "#"-prefixed and signed. nullopt when the
// text is not an integer or does not fit.
std::optional<int64_t> parseSigned(std::string_view text);
std::optional<uint64_t> parseUnsigned(std::string_view text);

// A declared proto2 default as protoc writes it (bytes C-escaped, floats as
// "inf"/"-inf"/"nan"). Enums are resolved by the schema instead.
std::optional<DefaultValue> parseDefault(FieldType type, std::string_view text);

// Pushes the value decode gives an absent singular scalar field.
void pushDefault(lua_State* L, const Field& field);

}  // namespace engine::pb
