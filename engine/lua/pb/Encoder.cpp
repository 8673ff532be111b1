#include "engine/lua/pb/Encoder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <lua.hpp>

#include "engine/lua/pb/Values.h"

namespace engine::pb {

namespace {

constexpr int kMaxDepth = 100;

WireType wireTypeOf(FieldType type) {
    switch (type) {
        case FieldType::Fixed32:
        case FieldType::SFixed32:
        case FieldType::Float:
            return WireType::Fixed32;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
        case FieldType::Double:
            return WireType::Fixed64;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
            return WireType::Bytes;
        case FieldType::Group:
            return WireType::StartGroup;
        default:
            return WireType::Varint;
    }
}

[[noreturn]] void fail(lua_State* L, int index, std::string_view expected) {
    throw EncodeError(std::string(expected) + " expected, got " + luaL_typename(L, index));
}

// A scalar converted to what goes on the wire: varint or fixed bits, or bytes.
struct Scalar {
    uint64_t bits = 0;
    const char* data = nullptr;
    size_t size = 0;
    bool isZero(WireType wire) const { return wire == WireType::Bytes ? size == 0 : bits == 0; }
};

bool integralDouble(double d) {
    return std::isfinite(d) && std::floor(d) == d;
}

int64_t toSigned(lua_State* L, int index, FieldType type, int64_t min, int64_t max) {
    const std::string_view name = typeKeyword(type);
    if (lua_type(L, index) == LUA_TNUMBER) {
        double d = lua_tonumber(L, index);
        if (!integralDouble(d))
            throw EncodeError("number " + std::to_string(d) + " is not an integer (" +
                              std::string(name) + ")");
        // 2^63 is the first double past int64's range.
        if (d < static_cast<double>(min) || d >= 9223372036854775808.0 ||
            d > static_cast<double>(max))
            throw EncodeError("number out of range for " + std::string(name));
        return static_cast<int64_t>(d);
    }
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        auto v = parseSigned({s, n});
        if (!v || *v < min || *v > max)
            throw EncodeError("'" + std::string(s, n) + "' is not a valid " + std::string(name));
        return *v;
    }
    fail(L, index, name);
}

uint64_t toUnsigned(lua_State* L, int index, FieldType type, uint64_t max) {
    const std::string_view name = typeKeyword(type);
    if (lua_type(L, index) == LUA_TNUMBER) {
        double d = lua_tonumber(L, index);
        if (!integralDouble(d))
            throw EncodeError("number " + std::to_string(d) + " is not an integer (" +
                              std::string(name) + ")");
        if (d < 0 || d >= 18446744073709551616.0 || d > static_cast<double>(max))
            throw EncodeError("number out of range for " + std::string(name));
        return static_cast<uint64_t>(d);
    }
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        auto v = parseUnsigned({s, n});
        if (!v || *v > max)
            throw EncodeError("'" + std::string(s, n) + "' is not a valid " + std::string(name));
        return *v;
    }
    fail(L, index, name);
}

double toReal(lua_State* L, int index, FieldType type) {
    if (lua_type(L, index) == LUA_TNUMBER ||
        (lua_type(L, index) == LUA_TSTRING && lua_isnumber(L, index)))
        return lua_tonumber(L, index);
    fail(L, index, typeKeyword(type));
}

int32_t toEnum(lua_State* L, int index, const Field& field) {
    if (lua_type(L, index) == LUA_TSTRING && !lua_isnumber(L, index)) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        auto number = field.enumType ? field.enumType->numberOf({s, n}) : std::nullopt;
        if (!number) {
            throw EncodeError("unknown value '" + std::string(s, n) + "' for enum " +
                              (field.enumType ? field.enumType->fullName : field.typeName));
        }
        return *number;
    }
    if (lua_type(L, index) != LUA_TNUMBER && lua_type(L, index) != LUA_TSTRING)
        fail(L, index, "enum name or number");
    return static_cast<int32_t>(toSigned(L, index, FieldType::Int32, INT32_MIN, INT32_MAX));
}

Scalar toScalar(lua_State* L, int index, const Field& field) {
    Scalar s;
    switch (field.type) {
        case FieldType::Int32:
            s.bits = static_cast<uint64_t>(toSigned(L, index, field.type, INT32_MIN, INT32_MAX));
            break;
        case FieldType::Int64:
            s.bits = static_cast<uint64_t>(toSigned(L, index, field.type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SInt32: {
            auto v = static_cast<int32_t>(toSigned(L, index, field.type, INT32_MIN, INT32_MAX));
            s.bits = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
            break;
        }
        case FieldType::SInt64:
            s.bits = zigzagEncode(toSigned(L, index, field.type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SFixed32:
            s.bits = static_cast<uint32_t>(toSigned(L, index, field.type, INT32_MIN, INT32_MAX));
            break;
        case FieldType::SFixed64:
            s.bits = static_cast<uint64_t>(toSigned(L, index, field.type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::UInt32:
        case FieldType::Fixed32:
            s.bits = toUnsigned(L, index, field.type, UINT32_MAX);
            break;
        case FieldType::UInt64:
        case FieldType::Fixed64:
            s.bits = toUnsigned(L, index, field.type, UINT64_MAX);
            break;
        case FieldType::Bool:
            if (lua_type(L, index) != LUA_TBOOLEAN) fail(L, index, "boolean");
            s.bits = lua_toboolean(L, index) ? 1 : 0;
            break;
        case FieldType::Enum:
            s.bits = static_cast<uint64_t>(static_cast<int64_t>(toEnum(L, index, field)));
            break;
        case FieldType::Float: {
            auto f = static_cast<float>(toReal(L, index, field.type));
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            s.bits = bits;
            break;
        }
        case FieldType::Double: {
            double d = toReal(L, index, field.type);
            std::memcpy(&s.bits, &d, sizeof d);
            break;
        }
        case FieldType::String:
        case FieldType::Bytes:
            if (lua_type(L, index) != LUA_TSTRING) fail(L, index, "string");
            s.data = lua_tolstring(L, index, &s.size);
            break;
        default:
            throw EncodeError("field type " + field.typeName + " is not loaded");
    }
    return s;
}

void writeValue(Writer& out, WireType wire, const Scalar& s) {
    switch (wire) {
        case WireType::Fixed32:
            out.fixed32(static_cast<uint32_t>(s.bits));
            return;
        case WireType::Fixed64:
            out.fixed64(s.bits);
            return;
        case WireType::Bytes:
            out.bytes(s.data, s.size);
            return;
        default:
            out.varint(s.bits);
            return;
    }
}

std::string indexPath(lua_Integer i) {
    return "[" + std::to_string(i) + "]";
}

class Encoder {
  public:
    Encoder(lua_State* L, Writer& out) : L(L), out_(out) {}

    void message(const MessageType& type, int index, int depth) {
        if (depth > kMaxDepth)
            throw EncodeError("messages nested too deeply (a table that contains itself?)");
        if (!lua_checkstack(L, 8)) throw EncodeError("Lua stack exhausted");
        for (const Field& f : type.fields) {
            lua_pushlstring(L, f.name.data(), f.name.size());
            lua_rawget(L, index);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                if (f.label == Label::Required) {
                    EncodeError e("missing required field");
                    e.within(f.name);
                    throw e;
                }
                continue;
            }
            try {
                field(f, lua_gettop(L), depth);
            } catch (EncodeError& e) {
                e.within(f.name);
                throw;
            }
            lua_pop(L, 1);
        }
    }

  private:
    void field(const Field& f, int index, int depth) {
        if (f.isMap) return map(f, index, depth);
        if (f.repeated()) return repeated(f, index, depth);
        single(f, index, depth);
    }

    void single(const Field& f, int index, int depth) {
        if (f.isMessageLike()) return nested(f, index, depth);
        const WireType wire = wireTypeOf(f.type);
        Scalar s = toScalar(L, index, f);
        if (f.skipZero && s.isZero(wire)) return;
        out_.tag(static_cast<uint32_t>(f.number), wire);
        writeValue(out_, wire, s);
    }

    void nested(const Field& f, int index, int depth) {
        if (!f.message) throw EncodeError("message type " + f.typeName + " is not loaded");
        if (lua_type(L, index) != LUA_TTABLE) fail(L, index, "table");
        const auto number = static_cast<uint32_t>(f.number);
        if (f.type == FieldType::Group) {
            out_.tag(number, WireType::StartGroup);
            message(*f.message, index, depth + 1);
            out_.tag(number, WireType::EndGroup);
            return;
        }
        out_.tag(number, WireType::Bytes);
        size_t start = out_.beginLength();
        message(*f.message, index, depth + 1);
        out_.endLength(start);
    }

    void repeated(const Field& f, int index, int depth) {
        if (lua_type(L, index) != LUA_TTABLE) fail(L, index, "table");
        const auto count = static_cast<lua_Integer>(lua_objlen(L, index));
        if (count == 0) return;
        const WireType wire = wireTypeOf(f.type);
        size_t start = 0;
        if (f.packed) {
            out_.tag(static_cast<uint32_t>(f.number), WireType::Bytes);
            start = out_.beginLength();
        }
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, static_cast<int>(i));
            try {
                if (lua_isnil(L, -1)) throw EncodeError("nil inside the array");
                if (f.packed) {
                    writeValue(out_, wire, toScalar(L, lua_gettop(L), f));
                } else if (f.isMessageLike()) {
                    nested(f, lua_gettop(L), depth);
                } else {
                    out_.tag(static_cast<uint32_t>(f.number), wire);
                    writeValue(out_, wire, toScalar(L, lua_gettop(L), f));
                }
            } catch (EncodeError& e) {
                e.within(indexPath(i));
                throw;
            }
            lua_pop(L, 1);
        }
        if (f.packed) out_.endLength(start);
    }

    // Entries carry both key and value, defaults included, as protoc's runtimes write them.
    void map(const Field& f, int index, int depth) {
        if (lua_type(L, index) != LUA_TTABLE) fail(L, index, "table");
        const Field& key = *f.message->fieldByNumber(1);
        const Field& value = *f.message->fieldByNumber(2);
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            const int keyIndex = lua_gettop(L) - 1;
            try {
                out_.tag(static_cast<uint32_t>(f.number), WireType::Bytes);
                size_t start = out_.beginLength();
                entryPart(key, keyIndex, depth);
                entryPart(value, keyIndex + 1, depth);
                out_.endLength(start);
            } catch (EncodeError& e) {
                e.within("[" + keyText(keyIndex) + "]");
                throw;
            }
            lua_pop(L, 1);
        }
    }

    void entryPart(const Field& f, int index, int depth) {
        if (f.isMessageLike()) return nested(f, index, depth);
        const WireType wire = wireTypeOf(f.type);
        Scalar s = toScalar(L, index, f);
        out_.tag(static_cast<uint32_t>(f.number), wire);
        writeValue(out_, wire, s);
    }

    std::string keyText(int index) {
        if (lua_type(L, index) == LUA_TSTRING)
            return "\"" + std::string(lua_tostring(L, index)) + "\"";
        if (lua_type(L, index) == LUA_TNUMBER) {
            lua_pushvalue(L, index);
            std::string text = lua_tostring(L, -1);
            lua_pop(L, 1);
            return text;
        }
        if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) ? "true" : "false";
        return luaL_typename(L, index);
    }

    lua_State* L;
    Writer& out_;
};

}  // namespace

void encodeMessage(lua_State* L, const MessageType& type, int index, Writer& out) {
    Encoder(L, out).message(type, index, 0);
}

}  // namespace engine::pb
