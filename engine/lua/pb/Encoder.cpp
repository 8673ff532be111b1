#include "engine/lua/pb/Encoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/Values.h"

namespace engine::pb {

namespace {

constexpr int kMaxDepth = 100;
// Field values are fetched by small Lua functions made for each message
// type (see makeGatherer): one lua_call hands over every field of a message,
// or of a run of array elements, in a form that takes one API call to read.
// Messages with more fields than a Lua frame holds, and states whose type and
// rawget were not the builtins, read field by field with lua_rawget.
constexpr int kMaxGathered = 200;
// Array elements one call of the array gatherer hands over, at most: the
// bits of one number say which of them were tables.
constexpr int kMaxRun = 16;
// Values read field by field, and array elements, stay on the stack in
// batches: one settop per batch instead of a pop per value.
constexpr int kBatch = 16;
// The first doubles past the int64 and uint64 ranges.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

[[noreturn]] void fail(lua_State* L, int index, std::string_view expected) {
    throw EncodeError(std::string(expected) + " expected, got " + luaL_typename(L, index));
}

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

std::string_view stringAt(lua_State* L, int index) {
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

Scalar realBits(FieldType type, double d) {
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

void writeValue(Writer& out, WireType wire, const Scalar& s) {
    if (wire == WireType::Bytes)
        out.bytes(s.data, s.size);
    else
        out.commit(Writer::putValue(out.room(10), wire, s.bits));
}

std::string indexPath(lua_Integer i) {
    return "[" + std::to_string(i) + "]";
}

// Lua text for a string literal: every byte outside [A-Za-z0-9_] as a
// decimal escape, so any field name yields valid code.
void appendLiteral(std::string& code, std::string_view text) {
    code += '"';
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            code += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned char>(c));
            code += escape;
        }
    }
    code += '"';
}

// What a gatherer returns for a field of the table in `table`: the raw value,
// in the form its Handover says.
void appendHandover(std::string& code, const Field& f, std::string_view table) {
    static constexpr const char* kWrap[] = {"", "num", "str", "bool"};
    code += kWrap[static_cast<int>(f.handover)];
    code += "(rawget(";
    code += table;
    code += ", ";
    appendLiteral(code, f.name);
    code += "))";
}

// Shared by every gatherer: called with the builtins type and rawget.
constexpr std::string_view kGathererPrelude = R"lua(
local type, rawget = ...
local other = 0 / 0
local function num(v) if v ~= nil and type(v) ~= "number" then return other end return v end
local function str(v) if v ~= nil and type(v) ~= "string" then return false end return v end
local function bool(v)
  if v == true then return 1 elseif v == false then return 0 elseif v == nil then return nil end
  return other
end
local empty = {}
)lua";

// `function(t) return <field 1>, <field 2>, ... end`
std::string messageGathererCode(const MessageType& type) {
    std::string code(kGathererPrelude);
    code += "return function(t) return ";
    for (const Field& f : type.fields) {
        if (&f != type.fields.data()) code += ", ";
        appendHandover(code, f, "t");
    }
    code += " end";
    return code;
}

// `function(a, i)` for elements i .. i+run-1 of array a: a number whose bit
// j is set when element i+j is a table, then every field of each element
// (of an empty table for the others).
std::string arrayGathererCode(const MessageType& type, int run) {
    std::string code(kGathererPrelude);
    code += "return function(a, i)\n  local ok = 0\n";
    for (int j = 0; j < run; ++j) {
        const std::string t = "t" + std::to_string(j);
        code += "  local " + t + " = rawget(a, i + " + std::to_string(j) + ")\n";
        code += "  if type(" + t + ") == \"table\" then ok = ok + " + std::to_string(1 << j) +
                " else " + t + " = empty end\n";
    }
    code += "  return ok";
    for (int j = 0; j < run; ++j) {
        for (const Field& f : type.fields) {
            code += ", ";
            appendHandover(code, f, "t" + std::to_string(j));
        }
    }
    code += "\nend";
    return code;
}

// How many elements one call of the array gatherer takes; 0 for none.
int runOf(const MessageType& type) {
    const auto fields = static_cast<int>(type.fields.size());
    if (fields == 0) return kMaxRun;
    return std::min(kMaxRun, (kMaxGathered - 1) / fields);
}

class Encoder {
  public:
    Encoder(lua_State* L, int names, bool gatherers, Writer& out)
        : L(L), names_(names), gatherers_(gatherers), out_(out) {}

    void message(const MessageType& type, int index, int depth) {
        if (depth > kMaxDepth) tooDeep();
        const int base = lua_gettop(L);
        if (gather(type, index)) {
            Source source{index, 0, 0};
            fields(type, base, source, depth);
            lua_settop(L, base);
            return;
        }
        if (!lua_checkstack(L, kBatch + 8)) throw EncodeError("Lua stack exhausted");
        if (!type.oneofs.empty()) checkOneofs(type, index, 0);
        int value = base + 1;
        for (const Field& f : type.fields) {
            pushFieldName(L, names_, f);
            lua_rawget(L, index);
            present(f, value, depth);
            if (++value > base + kBatch) {
                lua_settop(L, base);
                value = base + 1;
            }
        }
        lua_settop(L, base);
    }

  private:
    // Where a message's table is: at stack index `table`, or when that is 0,
    // element `element` of the array at `array`, pushed when first needed.
    struct Source {
        int table;
        int array;
        int element;
    };

    [[noreturn, gnu::noinline]] static void tooDeep() {
        throw EncodeError("messages nested too deeply (a table that contains itself?)");
    }

    [[noreturn, gnu::noinline]] static void missingRequired(const Field& f) {
        EncodeError e("missing required field");
        e.within(f.name);
        throw e;
    }

    // A oneof holds one member: a table setting several is refused rather
    // than written for the reader to keep whichever comes last. The values
    // are on the stack after `gathered` when it is nonzero.
    void checkOneofs(const MessageType& type, int index, int gathered) {
        for (const Oneof& oneof : type.oneofs) {
            if (oneof.members.size() < 2) continue;
            const Field* set = nullptr;
            for (uint16_t member : oneof.members) {
                const Field& f = type.fields[member];
                bool present = false;
                if (gathered != 0) {
                    present = !lua_isnil(L, gathered + 1 + member);
                } else {
                    pushFieldName(L, names_, f);
                    lua_rawget(L, index);
                    present = !lua_isnil(L, -1);
                    lua_pop(L, 1);
                }
                if (!present) continue;
                if (set) {
                    throw EncodeError("oneof '" + oneof.name + "' has more than one member set ('" +
                                      set->name + "', '" + f.name + "')");
                }
                set = &f;
            }
        }
    }

    // Pushes the value of every field of the table at `index`, in field order,
    // through the type's gatherer; false when the type has none.
    bool gather(const MessageType& type, int index) {
        const auto count = static_cast<int>(type.fields.size());
        // Slot 0: a type loaded by a load still in progress (from a finalizer).
        if (!gatherers_ || count == 0 || count > kMaxGathered || type.gatherSlot == 0) return false;
        if (!lua_checkstack(L, count + 8)) return false;
        pushGatherer(type.gatherSlot, [&] { return messageGathererCode(type); });
        lua_pushvalue(L, index);
        lua_call(L, 1, count);
        return true;
    }

    // The gatherer kept at `slot` of the name table, compiled first if needed.
    template <class Code>
    void pushGatherer(int slot, const Code& code) {
        lua_rawgeti(L, names_, slot);
        if (!lua_isnil(L, -1)) return;
        lua_pop(L, 1);
        const std::string text = code();
        if (luaL_loadbuffer(L, text.data(), text.size(), "=pb.encode") != 0)
            throw EncodeError(lua_tostring(L, -1));
        lua_getmetatable(L, lua_upvalueindex(1));
        lua_rawgeti(L, -1, 1);
        lua_rawgeti(L, -2, 2);
        lua_remove(L, -3);
        lua_call(L, 2, 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, names_, slot);
    }

    // Writes the fields whose gathered values follow stack index `values`.
    // Leaves the stack as it was, but for the table of an array element, when
    // one was needed and pushed into `source`.
    void fields(const MessageType& type, int values, Source& source, int depth) {
        if (!type.oneofs.empty()) checkOneofs(type, 0, values);
        int value = values;
        for (const Field& f : type.fields) handedOver(f, ++value, source, depth);
    }

    // A gathered value at `value`, in the form f.handover gives it. A NaN or
    // false there stands for a value of another type (or a NaN), read again
    // from the table. Zero and nil read alike; where both mean that nothing
    // is written, the type is not asked.
    [[gnu::always_inline]] void handedOver(const Field& f, int value, Source& source, int depth) {
        switch (f.handover) {
            case Handover::Number: {
                const double d = lua_tonumber(L, value);
                if (d != 0) {
                    if (d == d && writeNumber(f, d)) return;
                    break;
                }
                if (zeroOrNilSkipped(f, d)) return;
                const int luaType = lua_type(L, value);
                if (luaType == LUA_TNUMBER && writeNumber(f, d)) return;
                if (luaType == LUA_TNIL) return absent(f);
                break;
            }
            case Handover::String: {
                size_t size = 0;
                const char* data = lua_tolstring(L, value, &size);
                if (data) {
                    if (!(f.skipZero && size == 0)) out_.taggedBytes(f.tagBytes, data, size);
                    return;
                }
                if (lua_isnil(L, value)) return absent(f);
                break;
            }
            case Handover::Boolean: {
                const double d = lua_tonumber(L, value);
                if (d == 1) return out_.taggedVarint(f.tagBytes, 1);
                if (d != 0) break;
                if (zeroOrNilSkipped(f, d)) return;
                const int luaType = lua_type(L, value);
                if (luaType == LUA_TNUMBER) {
                    if (!f.skipZero) out_.taggedVarint(f.tagBytes, 0);
                    return;
                }
                if (luaType == LUA_TNIL) return absent(f);
                break;
            }
            case Handover::AsIs:
                return present(f, value, depth);
        }
        readAgain(f, source, depth);
    }

    // A handed over 0 is the number (or false) or nil: a proto3 field
    // writes neither. A -0 is written for floating-point fields.
    static bool zeroOrNilSkipped(const Field& f, double zero) {
        return f.skipZero && f.label != Label::Required && !std::signbit(zero);
    }

    void absent(const Field& f) {
        if (f.label == Label::Required) missingRequired(f);
    }

    [[gnu::noinline]] void readAgain(const Field& f, Source& source, int depth) {
        if (source.table == 0) {
            lua_rawgeti(L, source.array, source.element);
            source.table = lua_gettop(L);
        }
        pushFieldName(L, names_, f);
        lua_rawget(L, source.table);
        present(f, lua_gettop(L), depth);
        lua_pop(L, 1);
    }

    // The raw value of the field is at `value`. Numbers that fit and strings
    // of singular fields are written here; every other value goes through
    // other(), which also words the errors.
    [[gnu::always_inline]] void present(const Field& f, int value, int depth) {
        const int luaType = lua_type(L, value);
        if (luaType == LUA_TNUMBER) {
            if (f.label != Label::Repeated && writeNumber(f, lua_tonumber(L, value))) return;
        } else if (luaType == LUA_TSTRING) {
            if (f.handover == Handover::String) {
                size_t size = 0;
                const char* data = lua_tolstring(L, value, &size);
                if (!(f.skipZero && size == 0)) out_.taggedBytes(f.tagBytes, data, size);
                return;
            }
        } else if (luaType == LUA_TNIL) {
            return absent(f);
        }
        other(f, value, luaType, depth);
    }

    // A number that fits its singular numeric field exactly is written; false
    // for anything else. The checks are exactNumber's; each type writes its
    // own wire form, so one switch serves both.
    [[gnu::always_inline]] bool writeNumber(const Field& f, double d) {
        switch (f.type) {
            case FieldType::Int32:
            case FieldType::Enum:
            case FieldType::SInt32:
            case FieldType::SFixed32: {
                if (!(d >= INT32_MIN && d <= INT32_MAX)) return false;
                const auto v = static_cast<int32_t>(d);
                if (static_cast<double>(v) != d) return false;
                if (f.type == FieldType::SFixed32) return fixed32(f, static_cast<uint32_t>(v));
                if (f.type == FieldType::SInt32)
                    return varint(f,
                                  (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
                return varint(f, static_cast<uint64_t>(static_cast<int64_t>(v)));
            }
            case FieldType::UInt32:
            case FieldType::Fixed32: {
                if (!(d >= 0 && d <= UINT32_MAX)) return false;
                const auto v = static_cast<uint32_t>(d);
                if (static_cast<double>(v) != d) return false;
                return f.type == FieldType::Fixed32 ? fixed32(f, v) : varint(f, v);
            }
            case FieldType::Int64:
            case FieldType::SFixed64:
            case FieldType::SInt64: {
                if (!(d >= -kTwoTo63 && d < kTwoTo63)) return false;
                const auto v = static_cast<int64_t>(d);
                if (static_cast<double>(v) != d) return false;
                if (f.type == FieldType::SFixed64) return fixed64(f, static_cast<uint64_t>(v));
                return varint(
                    f, f.type == FieldType::SInt64 ? zigzagEncode(v) : static_cast<uint64_t>(v));
            }
            case FieldType::UInt64:
            case FieldType::Fixed64: {
                if (!(d >= 0 && d < kTwoTo64)) return false;
                const auto v = static_cast<uint64_t>(d);
                if (static_cast<double>(v) != d) return false;
                return f.type == FieldType::Fixed64 ? fixed64(f, v) : varint(f, v);
            }
            case FieldType::Float:
                return fixed32(f, static_cast<uint32_t>(realBits(FieldType::Float, d).bits));
            case FieldType::Double:
                return fixed64(f, realBits(FieldType::Double, d).bits);
            default:
                return false;
        }
    }

    // The value of a singular field, which proto3 leaves out when it is zero.
    bool varint(const Field& f, uint64_t bits) {
        if (!(f.skipZero && bits == 0)) out_.taggedVarint(f.tagBytes, bits);
        return true;
    }
    bool fixed32(const Field& f, uint32_t bits) {
        if (!(f.skipZero && bits == 0)) out_.taggedFixed32(f.tagBytes, bits);
        return true;
    }
    bool fixed64(const Field& f, uint64_t bits) {
        if (!(f.skipZero && bits == 0)) out_.taggedFixed64(f.tagBytes, bits);
        return true;
    }

    // Booleans, nested messages, arrays and maps, enum names, and every value
    // that does not fit its field.
    [[gnu::noinline]] void other(const Field& f, int value, int luaType, int depth) {
        if (luaType == LUA_TBOOLEAN && f.handover == Handover::Boolean) {
            const bool set = lua_toboolean(L, value) != 0;
            if (set || !f.skipZero) out_.tagged(f.tag, WireType::Varint, set ? 1 : 0);
            return;
        }
        try {
            field(f, value, luaType, depth);
        } catch (EncodeError& e) {
            e.within(f.name);
            throw;
        }
    }

    void field(const Field& f, int index, int luaType, int depth) {
        if (f.isMap) return map(f, index, luaType, depth);
        if (f.repeated()) return repeated(f, index, luaType, depth);
        if (f.isMessageLike()) return nested(f, index, luaType, depth);
        Scalar s = toScalar(L, index, luaType, f);
        if (f.skipZero && s.isZero(f.wire)) return;
        if (f.wire == WireType::Bytes)
            out_.tagged(f.tag, s.data, s.size);
        else
            out_.tagged(f.tag, f.wire, s.bits);
    }

    // The message `write` writes, as field f: delimited by its length, or by
    // group tags.
    template <class Write>
    void delimited(const Field& f, const Write& write) {
        if (f.type == FieldType::Group) {
            const auto number = static_cast<uint32_t>(f.number);
            out_.tag(number, WireType::StartGroup);
            write();
            out_.tag(number, WireType::EndGroup);
            return;
        }
        out_.varint(f.tag);
        const size_t start = out_.beginLength();
        write();
        out_.endLength(start);
    }

    void nested(const Field& f, int index, int luaType, int depth) {
        if (!f.message) throw EncodeError("message type " + f.typeName + " is not loaded");
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        delimited(f, [&] { message(*f.message, index, depth + 1); });
    }

    void repeated(const Field& f, int index, int luaType, int depth) {
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        const auto count = static_cast<int>(lua_objlen(L, index));
        if (count == 0) return;
        if (f.isMessageLike() && f.message && gatherers_ && f.message->arrayGatherSlot != 0 &&
            runOf(*f.message) > 0)
            return gatheredElements(f, *f.message, index, count, depth);
        if (!lua_checkstack(L, kBatch + 8)) throw EncodeError("Lua stack exhausted");
        size_t start = 0;
        if (f.packed) {
            out_.varint(f.tag);
            start = out_.beginLength();
        }
        // A nested message leaves the stack as it found it, its element on top.
        const int base = lua_gettop(L);
        int element = base;
        for (int i = 1; i <= count; ++i) {
            if (element == base + kBatch) {
                lua_settop(L, base);
                element = base;
            }
            lua_rawgeti(L, index, i);
            ++element;
            try {
                writeElement(f, element, depth);
            } catch (EncodeError& e) {
                e.within(indexPath(i));
                throw;
            }
        }
        lua_settop(L, base);
        if (f.packed) out_.endLength(start);
    }

    void writeElement(const Field& f, int element, int depth) {
        const int elementType = lua_type(L, element);
        if (elementType == LUA_TNIL) throw EncodeError("nil inside the array");
        if (f.isMessageLike()) return nested(f, element, elementType, depth);
        if (!f.packed) out_.varint(f.tag);
        writeValue(out_, f.wire, scalarOf(f, element, elementType));
    }

    // The message elements of the array at `array`, handed over by the
    // element type's array gatherer a run at a time. Elements that are no
    // tables take the way of writeElement, which words the error.
    void gatheredElements(const Field& f, const MessageType& type, int array, int count,
                          int depth) {
        const int run = runOf(type);
        const auto fieldCount = static_cast<int>(type.fields.size());
        if (!lua_checkstack(L, 1 + run * fieldCount + 8)) throw EncodeError("Lua stack exhausted");
        const int base = lua_gettop(L);
        for (int first = 1; first <= count; first += run) {
            pushGatherer(type.arrayGatherSlot, [&] { return arrayGathererCode(type, run); });
            lua_pushvalue(L, array);
            lua_pushnumber(L, first);
            lua_call(L, 2, 1 + run * fieldCount);
            const auto tables = static_cast<unsigned>(lua_tonumber(L, base + 1));
            const int top = base + 1 + run * fieldCount;
            for (int j = 0; j < run && first + j <= count; ++j) {
                const int i = first + j;
                try {
                    if (tables & (1u << j)) {
                        if (depth + 1 > kMaxDepth) tooDeep();
                        const int values = base + 1 + j * fieldCount;
                        Source source{0, array, i};
                        delimited(f, [&] { fields(type, values, source, depth + 1); });
                        if (source.table != 0) lua_settop(L, top);
                    } else {
                        lua_rawgeti(L, array, i);
                        writeElement(f, top + 1, depth);
                        lua_settop(L, top);
                    }
                } catch (EncodeError& e) {
                    e.within(indexPath(i));
                    throw;
                }
            }
            lua_settop(L, base);
        }
    }

    // An array element or a map entry's part: numbers that fit without the
    // checks and error wording of toScalar.
    Scalar scalarOf(const Field& f, int index, int luaType) {
        Scalar s;
        if (luaType == LUA_TNUMBER && exactNumber(f.type, lua_tonumber(L, index), s.bits)) return s;
        return toScalar(L, index, luaType, f);
    }

    // Entries carry both key and value, defaults included, as protoc's runtimes write them.
    void map(const Field& f, int index, int luaType, int depth) {
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        const Field& key = *f.message->fieldByNumber(1);
        const Field& value = *f.message->fieldByNumber(2);
        const int keyIndex = lua_gettop(L) + 1;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            try {
                out_.varint(f.tag);
                size_t start = out_.beginLength();
                entryPart(key, keyIndex, depth);
                entryPart(value, keyIndex + 1, depth);
                out_.endLength(start);
            } catch (EncodeError& e) {
                e.within("[" + keyText(keyIndex) + "]");
                throw;
            }
            lua_settop(L, keyIndex);
        }
    }

    void entryPart(const Field& f, int index, int depth) {
        const int luaType = lua_type(L, index);
        if (f.isMessageLike()) return nested(f, index, luaType, depth);
        Scalar s = scalarOf(f, index, luaType);
        out_.varint(f.tag);
        writeValue(out_, f.wire, s);
    }

    std::string keyText(int index) {
        switch (lua_type(L, index)) {
            case LUA_TSTRING:
                return "\"" + std::string(stringAt(L, index)) + "\"";
            case LUA_TNUMBER: {
                lua_pushvalue(L, index);  // tostring on a copy: the key itself must stay a number
                std::string text = lua_tostring(L, -1);
                lua_pop(L, 1);
                return text;
            }
            case LUA_TBOOLEAN:
                return lua_toboolean(L, index) ? "true" : "false";
            default:
                return luaL_typename(L, index);
        }
    }

    lua_State* L;
    int names_;
    bool gatherers_;
    Writer& out_;
};

}  // namespace

void encodeMessage(lua_State* L, const MessageType& type, int index, int names, bool gatherers,
                   Writer& out) {
    Encoder(L, names, gatherers, out).message(type, index, 0);
}

}  // namespace engine::pb
