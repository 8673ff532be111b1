#include "engine/lua/pb/Encoder.h"

#include <cmath>
#include <string>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/EncoderGatherers.h"
#include "engine/lua/pb/EncoderScalars.h"

namespace engine::pb {

namespace {

using namespace encode;

constexpr int kMaxDepth = 100;
// Values read field by field, and array elements, stay on the stack in
// batches: one settop per batch instead of a pop per value.
constexpr int kBatch = 16;

// Uses Lua's counting from 1, so the third element appears as [3] in an error path.
std::string indexPath(lua_Integer i) {
    return "[" + std::to_string(i) + "]";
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
