#include "engine/lua/pb/EncoderScalars.h"

#include <cstdio>
#include <string>

namespace engine::pb::encode {

namespace {

[[noreturn]] void notInteger(double d, FieldType type) {
    lua_Number n = d;
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", n);
    throw EncodeError("number " + std::string(text) + " is not an integer (" +
                      std::string(typeKeyword(type)) + ")");
}

[[noreturn]] void outOfRange(FieldType type) {
    throw EncodeError("number out of range for " + std::string(typeKeyword(type)));
}

[[noreturn]] void badText(std::string_view text, FieldType type) {
    throw EncodeError("'" + std::string(text) + "' is not a valid " +
                      std::string(typeKeyword(type)));
}

// Values arrive as Lua numbers or, for exact 64-bit values, as decimal text.
int64_t toSigned(lua_State* L, int index, int luaType, FieldType type, int64_t min, int64_t max) {
    if (luaType == LUA_TNUMBER) {
        const double d = lua_tonumber(L, index);
        if (!(d >= -kTwoTo63 && d < kTwoTo63)) {
            if (d != d) notInteger(d, type);
            outOfRange(type);
        }
        const auto v = static_cast<int64_t>(d);
        if (static_cast<double>(v) != d) notInteger(d, type);
        if (v < min || v > max) outOfRange(type);
        return v;
    }
    if (luaType == LUA_TSTRING) {
        std::string_view text = stringAt(L, index);
        auto v = parseSigned(text);
        if (!v || *v < min || *v > max) badText(text, type);
        return *v;
    }
    fail(L, index, typeKeyword(type));
}

uint64_t toUnsigned(lua_State* L, int index, int luaType, FieldType type, uint64_t max) {
    if (luaType == LUA_TNUMBER) {
        const double d = lua_tonumber(L, index);
        if (!(d >= 0 && d < kTwoTo64)) {
            if (d != d || (d < 0 && d > -1)) notInteger(d, type);
            outOfRange(type);
        }
        const auto v = static_cast<uint64_t>(d);
        if (static_cast<double>(v) != d) notInteger(d, type);
        if (v > max) outOfRange(type);
        return v;
    }
    if (luaType == LUA_TSTRING) {
        std::string_view text = stringAt(L, index);
        auto v = parseUnsigned(text);
        if (!v || *v > max) badText(text, type);
        return *v;
    }
    fail(L, index, typeKeyword(type));
}

double toReal(lua_State* L, int index, int luaType, FieldType type) {
    if (luaType == LUA_TNUMBER || (luaType == LUA_TSTRING && lua_isnumber(L, index)))
        return lua_tonumber(L, index);
    fail(L, index, typeKeyword(type));
}

int32_t toEnum(lua_State* L, int index, int luaType, const Field& field) {
    if (luaType == LUA_TSTRING && !lua_isnumber(L, index)) {
        std::string_view name = stringAt(L, index);
        auto number = field.enumType ? field.enumType->numberOf(name) : std::nullopt;
        if (!number) {
            throw EncodeError("unknown value '" + std::string(name) + "' for enum " +
                              (field.enumType ? field.enumType->fullName : field.typeName));
        }
        return *number;
    }
    if (luaType != LUA_TNUMBER && luaType != LUA_TSTRING) fail(L, index, "enum name or number");
    return static_cast<int32_t>(
        toSigned(L, index, luaType, FieldType::Int32, INT32_MIN, INT32_MAX));
}

}  // namespace

[[noreturn]] void fail(lua_State* L, int index, std::string_view expected) {
    throw EncodeError(std::string(expected) + " expected, got " + luaL_typename(L, index));
}

Scalar toScalar(lua_State* L, int index, int luaType, const Field& field) {
    Scalar s;
    const FieldType type = field.type;
    switch (type) {
        case FieldType::Int32:
            s.bits = static_cast<uint64_t>(toSigned(L, index, luaType, type, INT32_MIN, INT32_MAX));
            break;
        case FieldType::Int64:
        case FieldType::SFixed64:
            s.bits = static_cast<uint64_t>(toSigned(L, index, luaType, type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SInt32: {
            auto v = static_cast<int32_t>(toSigned(L, index, luaType, type, INT32_MIN, INT32_MAX));
            s.bits = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
            break;
        }
        case FieldType::SInt64:
            s.bits = zigzagEncode(toSigned(L, index, luaType, type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SFixed32:
            s.bits = static_cast<uint32_t>(toSigned(L, index, luaType, type, INT32_MIN, INT32_MAX));
            break;
        case FieldType::UInt32:
        case FieldType::Fixed32:
            s.bits = toUnsigned(L, index, luaType, type, UINT32_MAX);
            break;
        case FieldType::UInt64:
        case FieldType::Fixed64:
            s.bits = toUnsigned(L, index, luaType, type, UINT64_MAX);
            break;
        case FieldType::Bool:
            if (luaType != LUA_TBOOLEAN) fail(L, index, "boolean");
            s.bits = lua_toboolean(L, index) ? 1 : 0;
            break;
        case FieldType::Enum:
            s.bits = static_cast<uint64_t>(static_cast<int64_t>(toEnum(L, index, luaType, field)));
            break;
        case FieldType::Float:
        case FieldType::Double:
            s = realBits(type, toReal(L, index, luaType, type));
            break;
        case FieldType::String:
        case FieldType::Bytes:
            if (luaType != LUA_TSTRING) fail(L, index, "string");
            s.data = lua_tolstring(L, index, &s.size);
            break;
        default:
            throw EncodeError("field type " + field.typeName + " is not loaded");
    }
    return s;
}

}  // namespace engine::pb::encode
