/*
 * Serializes a Lua table into protobuf wire bytes as a message type prescribes. Encoder::message
 * brings field values onto the Lua stack, present writes plain numbers at once and sends other
 * values through field, and field branches to map, repeated, nested or a scalar, with nested
 * calling message again one level deeper. The whole tree shares one Writer, one name array and one
 * Lua stack, whose top message restores when it succeeds. Failures are EncodeError exceptions that
 * gather a field path while they unwind; bytes already written stay in the Writer.
 */
#include "engine/lua/pb/Encoder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/Values.h"

namespace engine::pb {

namespace {

// Nothing records the tables already visited, so this limit is also what ends the recursion for a
// table that contains itself.
constexpr int kMaxDepth = 100;
// Field values are fetched by a small Lua function made for each message type:
// one lua_call returning every value costs less than two C API calls per field.
// Plain indexing equals rawget only for tables without a metatable, so tables
// with one, and messages with more fields than a Lua frame holds, take the
// rawget path.
constexpr int kMaxGathered = 200;
// The first doubles past the int64 and uint64 ranges.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Gives the wire type of a single value; a packed field uses Bytes for its tag instead. Unresolved
// types also reach the default, but toScalar throws before a value of theirs is written.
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

// Reads the Lua type from the stack, so the offending value must still be there.
[[noreturn]] void fail(lua_State* L, int index, std::string_view expected) {
    throw EncodeError(std::string(expected) + " expected, got " + luaL_typename(L, index));
}

// Fourteen digits is how Lua 5.1 prints numbers, so the text looks familiar to a script writer.
// The longest result, about 21 characters, fits the buffer.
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

// Only for values already known to be strings: lua_tolstring would change a number on the stack
// into a string in place. The view lasts only as long as Lua keeps that string alive.
std::string_view stringAt(lua_State* L, int index) {
    size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    return {s, n};
}

// A scalar converted to what goes on the wire: varint or fixed bits, or bytes.
struct Scalar {
    uint64_t bits = 0;
    // Points into Lua's own string, so the value has to stay on the stack until it has been
    // written.
    const char* data = nullptr;
    size_t size = 0;
    // Tests the bits, not the numeric value: -0.0 has its sign bit set, so it does not count as
    // zero and is still written.
    bool isZero(WireType wire) const { return wire == WireType::Bytes ? size == 0 : bits == 0; }
};

// Values arrive as Lua numbers or, for exact 64-bit values, as decimal text.
int64_t toSigned(lua_State* L, int index, int luaType, FieldType type, int64_t min, int64_t max) {
    if (luaType == LUA_TNUMBER) {
        const double d = lua_tonumber(L, index);
        // INT64_MAX has no exact double and would round up to 2^63, hence the strict comparison
        // with 2^63 itself. The test comes before the cast because converting a double outside the
        // range is undefined. Its negated form also catches NaN, which fails every comparison.
        if (!(d >= -kTwoTo63 && d < kTwoTo63)) {
            if (d != d) notInteger(d, type);
            outOfRange(type);
        }
        const auto v = static_cast<int64_t>(d);
        // Converting back reveals a fraction: 2.5 becomes 2, which differs from 2.5.
        if (static_cast<double>(v) != d) notInteger(d, type);
        if (v < min || v > max) outOfRange(type);
        return v;
    }
    if (luaType == LUA_TSTRING) {
        std::string_view text = stringAt(L, index);
        auto v = parseSigned(text);
        // Malformed text and text outside the range share one message, so "3000000000" for an
        // int32 is reported as not valid.
        if (!v || *v < min || *v > max) badText(text, type);
        return *v;
    }
    fail(L, index, typeKeyword(type));
}

uint64_t toUnsigned(lua_State* L, int index, int luaType, FieldType type, uint64_t max) {
    if (luaType == LUA_TNUMBER) {
        const double d = lua_tonumber(L, index);
        if (!(d >= 0 && d < kTwoTo64)) {
            // A fraction just below zero, such as -0.5, is reported as not an integer, while -1 is
            // out of range. -0.0 passes the test and becomes 0.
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
    // Strings that Lua itself can read as numbers are accepted, so "1.5" works like 1.5.
    if (luaType == LUA_TNUMBER || (luaType == LUA_TSTRING && lua_isnumber(L, index)))
        return lua_tonumber(L, index);
    fail(L, index, typeKeyword(type));
}

int32_t toEnum(lua_State* L, int index, int luaType, const Field& field) {
    // A string that reads as a number is not looked up as a name: "3" goes on to toSigned and
    // gives 3. Numbers are not compared with the declared values, so one without a name can be
    // written.
    if (luaType == LUA_TSTRING && !lua_isnumber(L, index)) {
        std::string_view name = stringAt(L, index);
        // Without a loaded enum no name can be resolved and the error falls back to the type name;
        // numbers still encode.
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

// Copies the IEEE bit pattern: 1.0 gives 0x3F800000 as a Float and 0x3FF0000000000000 as a Double.
// A float fills only the low half of `bits`, leaving the upper half zero.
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

// Produces bits in their final form, zigzag and sign extension included, so writeValue needs only
// the wire type. exactNumber repeats these conversions and has to be changed together with them.
Scalar toScalar(lua_State* L, int index, int luaType, const Field& field) {
    Scalar s;
    const FieldType type = field.type;
    switch (type) {
        case FieldType::Int32:
            // The cast extends the sign to 64 bits, as protobuf expects of a negative int32: -1
            // becomes all ones and takes ten varint bytes.
            s.bits = static_cast<uint64_t>(toSigned(L, index, luaType, type, INT32_MIN, INT32_MAX));
            break;
        case FieldType::Int64:
        case FieldType::SFixed64:
            s.bits = static_cast<uint64_t>(toSigned(L, index, luaType, type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SInt32: {
            auto v = static_cast<int32_t>(toSigned(L, index, luaType, type, INT32_MIN, INT32_MAX));
            // Zigzag keeps small magnitudes short: 1 gives 2, and -1 gives 0xFFFFFFFE ^
            // 0xFFFFFFFF, which is 1. The left shift is done on an unsigned value so that the sign
            // bit can drop out.
            s.bits = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
            break;
        }
        case FieldType::SInt64:
            s.bits = zigzagEncode(toSigned(L, index, luaType, type, INT64_MIN, INT64_MAX));
            break;
        case FieldType::SFixed32:
            // Passing through uint32_t keeps the upper half clear: -1 is 0xFFFFFFFF here, not the
            // 64-bit form used for Int32.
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
            // Lua truthiness is not applied, since it would turn the number 0 into true.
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
            // Numbers are refused, not converted; lua_tolstring would otherwise rewrite them in
            // place, and that upsets lua_next when the value is a map key.
            if (luaType != LUA_TSTRING) fail(L, index, "string");
            s.data = lua_tolstring(L, index, &s.size);
            break;
        default:
            // Message-like fields go to nested before this method is called, so this is where a
            // scalar of unresolved type ends up.
            throw EncodeError("field type " + field.typeName + " is not loaded");
    }
    return s;
}

// The common case of a Lua number that fits its numeric field exactly, as the
// bits toScalar gives it; false for anything else, which toScalar then checks
// and words the error for.
bool exactNumber(FieldType type, double d, uint64_t& bits) {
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
            // UINT32_MAX is exact as a double, so <= is correct here, unlike in the 64-bit cases.
            if (!(d >= 0 && d <= UINT32_MAX)) return false;
            const auto v = static_cast<uint32_t>(d);
            // `bits` is set before the exactness test, so it means nothing when the result is
            // false: 2.5 leaves 2 in it.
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
            // A number given for a bool, string or bytes field ends here, and toScalar then
            // reports the type mismatch.
            return false;
    }
}

// Writes the value without a tag: packed elements have none of their own, and other callers have
// written theirs already.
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

// Uses Lua's counting from 1, so the third element appears as [3] in an error path.
std::string indexPath(lua_Integer i) {
    return "[" + std::to_string(i) + "]";
}

// Holds what stays the same during one encode. Stack indices given to its methods must be
// absolute, because values are pushed while they are in use and a negative index would shift.
class Encoder {
  public:
    Encoder(lua_State* L, int names, Writer& out) : L(L), names_(names), out_(out) {}

    // Writes only the fields; the tag and the length or end tag around them are the business of
    // nested. Oneofs are checked before the first field is written.
    void message(const MessageType& type, int index, int depth) {
        if (depth > kMaxDepth)
            throw EncodeError("messages nested too deeply (a table that contains itself?)");
        const int base = lua_gettop(L);
        if (gather(type, index)) {
            checkOneofs(type, index, base);
            int value = base + 1;
            // gather left the values in field order from base + 1 on, so `value` moves in step
            // with type.fields.
            for (const Field& f : type.fields) present(f, value++, depth);
            lua_settop(L, base);
            return;
        }
        // Values stay on the stack in batches: one settop per batch instead of a pop per field.
        constexpr int kBatch = 16;
        // Room for one batch and a few temporaries. Each nested message makes its own request.
        if (!lua_checkstack(L, kBatch + 8)) throw EncodeError("Lua stack exhausted");
        checkOneofs(type, index, 0);
        int value = base + 1;
        for (const Field& f : type.fields) {
            pushFieldName(L, names_, f);
            // A raw read ignores __index, so defaults that a decoded message shows through its
            // metatable count as absent and are not written.
            lua_rawget(L, index);
            present(f, value, depth);
            // After the sixteenth field the batch is dropped and the seventeenth value lands at
            // base + 1 again, which keeps `value` equal to the position of the next push.
            if (++value > base + kBatch) {
                lua_settop(L, base);
                value = base + 1;
            }
        }
        lua_settop(L, base);
    }

  private:
    // A oneof holds one member: a table setting several is refused rather
    // than written for the reader to keep whichever comes last. The values
    // are on the stack after `gathered` when it is nonzero.
    void checkOneofs(const MessageType& type, int index, int gathered) {
        for (const Oneof& oneof : type.oneofs) {
            // With fewer than two members no conflict is possible, as in the oneof that wraps a
            // single proto3 optional field.
            if (oneof.members.size() < 2) continue;
            const Field* set = nullptr;
            for (uint16_t member : oneof.members) {
                const Field& f = type.fields[member];
                bool present = false;
                if (gathered != 0) {
                    // `member` is a position in type.fields: with `gathered` 4, member 2 is in
                    // slot 7. Only nil counts as unset, so false and 0 are set. The message table
                    // is itself on the stack, so a real base is at least 1 and 0 is free to mean
                    // not gathered.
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
    // through the type's gatherer; false when the table needs the rawget path.
    bool gather(const MessageType& type, int index) {
        const auto count = static_cast<int>(type.fields.size());
        // Slot 0: a type loaded by a load still in progress (from a finalizer).
        if (count == 0 || count > kMaxGathered || type.gatherSlot == 0) return false;
        // Tables filled by decodeMessage normally carry a defaults metatable and therefore take
        // the raw path.
        if (lua_getmetatable(L, index)) {
            lua_pop(L, 1);
            return false;
        }
        // A lack of stack space is no error yet: the raw path needs far fewer slots for a large
        // type and can still succeed.
        if (!lua_checkstack(L, count + 8)) return false;
        // The function is made on first use and kept in the name array at the type's slot, so
        // later messages of the type only fetch it.
        lua_rawgeti(L, names_, type.gatherSlot);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            makeGatherer(type);
        }
        // The call consumes the function and this copy of the table and leaves exactly `count`
        // results, the first just above the old stack top.
        lua_pushvalue(L, index);
        lua_call(L, 1, count);
        return true;
    }

    // Compiles `function(t) return t["a"], t["b"], ... end` for the type and
    // keeps it in the name table. Names are written with every byte outside
    // [A-Za-z0-9_] as a decimal escape, so any name yields valid code.
    void makeGatherer(const MessageType& type) {
        std::string code = "return function(t) return ";
        for (const Field& f : type.fields) {
            if (&f != type.fields.data()) code += ", ";
            code += "t[\"";
            for (char c : f.name) {
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    code += c;
                } else {
                    // Lua reads up to three digits after the backslash, so a shorter escape could
                    // swallow a digit that follows: byte 7 and then "1" must be \0071, because \71
                    // is another character.
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned char>(c));
                    code += escape;
                }
            }
            code += "\"]";
        }
        code += " end";
        if (luaL_loadbuffer(L, code.data(), code.size(), "=pb.encode") != 0)
            throw EncodeError(lua_tostring(L, -1));
        // Running the chunk returns the inner function. lua_rawseti consumes the copy made next,
        // and the original stays on the stack for gather to call.
        lua_call(L, 0, 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, names_, type.gatherSlot);
    }

    // The field's value is at `value`. Numbers for singular numeric fields are
    // written here; every other value goes through field().
    void present(const Field& f, int value, int depth) {
        const int luaType = lua_type(L, value);
        // Array and message fields are excluded because a number is a type error there, which
        // field() reports.
        if (luaType == LUA_TNUMBER && !f.repeated() && !f.isMessageLike()) {
            uint64_t bits = 0;
            if (exactNumber(f.type, lua_tonumber(L, value), bits)) {
                const WireType wire = wireTypeOf(f.type);
                // A zero dropped by skipZero writes neither tag nor value. Without that flag an
                // explicit 0 is written.
                if (!(f.skipZero && bits == 0))
                    out_.tagged(makeTag(static_cast<uint32_t>(f.number), wire), wire, bits);
                return;
            }
        }
        if (luaType != LUA_TNIL) {
            checkedField(f, value, luaType, depth);
        } else if (f.label == Label::Required) {
            // This error does not pass through checkedField, so the field name is added here. Only
            // nil is missing; a zero or an empty string satisfies a required field.
            EncodeError e("missing required field");
            e.within(f.name);
            throw e;
        }
    }

    // Adds the field's name to an error and rethrows the same object, so each outer level can add
    // its own part: a bad second element of "items" gets [2] first and "items" after it. Being out
    // of line keeps the handler away from the path for plain numbers.
    [[gnu::noinline]] void checkedField(const Field& f, int value, int luaType, int depth) {
        try {
            field(f, value, luaType, depth);
        } catch (EncodeError& e) {
            e.within(f.name);
            throw;
        }
    }

    void field(const Field& f, int index, int luaType, int depth) {
        // The order of these tests matters: a map is also repeated and message-like, and an array
        // of messages is both of the latter, so the most specific case has to come first.
        if (f.isMap) return map(f, index, luaType, depth);
        if (f.repeated()) return repeated(f, index, luaType, depth);
        if (f.isMessageLike()) return nested(f, index, luaType, depth);
        const WireType wire = wireTypeOf(f.type);
        const uint32_t tag = makeTag(static_cast<uint32_t>(f.number), wire);
        Scalar s = toScalar(L, index, luaType, f);
        // Follows toScalar so that a value of the wrong type is reported even in a field that
        // omits zeros.
        if (f.skipZero && s.isZero(wire)) return;
        if (wire == WireType::Bytes)
            out_.tagged(tag, s.data, s.size);
        else
            out_.tagged(tag, wire, s.bits);
    }

    void nested(const Field& f, int index, int luaType, int depth) {
        if (!f.message) throw EncodeError("message type " + f.typeName + " is not loaded");
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        const auto number = static_cast<uint32_t>(f.number);
        // A group has no length; a start and an end tag with the same number enclose its fields.
        if (f.type == FieldType::Group) {
            out_.tag(number, WireType::StartGroup);
            message(*f.message, index, depth + 1);
            out_.tag(number, WireType::EndGroup);
            return;
        }
        out_.tag(number, WireType::Bytes);
        // The size is known only when the body has been written, so `start` marks the prefix for
        // endLength to complete. An empty table still writes its tag and a zero length, so the
        // reader can tell it from an absent message.
        size_t start = out_.beginLength();
        message(*f.message, index, depth + 1);
        out_.endLength(start);
    }

    void repeated(const Field& f, int index, int luaType, int depth) {
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        // For a table with holes Lua may report any border as the length. A nil found before it is
        // an error below, since skipping it would shift the later elements.
        const auto count = static_cast<int>(lua_objlen(L, index));
        // Returning before the tag keeps an empty packed array from being written as a tag with
        // zero length.
        if (count == 0) return;
        const WireType wire = wireTypeOf(f.type);
        const auto number = static_cast<uint32_t>(f.number);
        size_t start = 0;
        if (f.packed) {
            // One tag covers all packed elements, which follow without tags: the varints 1 and 300
            // make the three payload bytes 01 AC 02.
            out_.tag(number, WireType::Bytes);
            start = out_.beginLength();
        }
        const int element = lua_gettop(L) + 1;
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, index, i);
            const int elementType = lua_type(L, element);
            try {
                if (elementType == LUA_TNIL) throw EncodeError("nil inside the array");
                if (f.isMessageLike()) {
                    nested(f, element, elementType, depth);
                } else {
                    // Unpacked elements each repeat the tag. Messages do not come here, because
                    // nested writes their tags.
                    if (!f.packed) out_.tag(number, wire);
                    writeValue(out_, wire, toScalar(L, element, elementType, f));
                }
            } catch (EncodeError& e) {
                e.within(indexPath(i));
                throw;
            }
            // Frees the slot for the next element, so stack use does not grow with the array.
            lua_settop(L, element - 1);
        }
        if (f.packed) out_.endLength(start);
    }

    // Entries carry both key and value, defaults included, as protoc's runtimes write them.
    void map(const Field& f, int index, int luaType, int depth) {
        if (luaType != LUA_TTABLE) fail(L, index, "table");
        const Field& key = *f.message->fieldByNumber(1);
        const Field& value = *f.message->fieldByNumber(2);
        const int keyIndex = lua_gettop(L) + 1;
        // The nil key starts the traversal. Each step leaves the key at keyIndex and its value
        // just above. Entries follow Lua's table order, which is unspecified, so equal tables may
        // give different bytes.
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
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
            // Drops the value but keeps the key, which lua_next needs to find the next entry.
            lua_settop(L, keyIndex);
        }
    }

    void entryPart(const Field& f, int index, int depth) {
        const int luaType = lua_type(L, index);
        if (f.isMessageLike()) return nested(f, index, luaType, depth);
        const WireType wire = wireTypeOf(f.type);
        // An integer key may also be given as decimal text, since toScalar reads "5" like 5.
        Scalar s = toScalar(L, index, luaType, f);
        out_.tag(static_cast<uint32_t>(f.number), wire);
        writeValue(out_, wire, s);
    }

    // Names an entry in an error path. Strings are quoted so that the key "1" can be told from the
    // number 1, and a key of another kind is shown by its type name.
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
    // Stack index of the table that holds both the field names and the cached gatherer functions.
    int names_;
    Writer& out_;
};

}  // namespace

// Starts at depth 0. When this throws, values pushed so far remain on the Lua stack and `out`
// keeps a partial message; nothing here undoes either.
void encodeMessage(lua_State* L, const MessageType& type, int index, int names, Writer& out) {
    Encoder(L, names, out).message(type, index, 0);
}

}  // namespace engine::pb
