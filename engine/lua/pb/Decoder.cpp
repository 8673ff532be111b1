/*
 * Decodes protobuf wire data straight into Lua tables, guided by a loaded schema. decodeMessage
 * starts a Decoder, whose message loop reads a tag, finds the field and passes it on by shape: map
 * entry, repeated, nested message or scalar. Nested messages run through the same loop one level
 * deeper. At the end of a message, finish adds empty tables for absent arrays and attaches a
 * metatable of defaults, which pushDefaultsMetatable caches in the name array. Values pass over
 * the Lua stack, so the helpers rely on absolute indexes. Malformed input ends in a thrown
 * exception.
 */
#include "engine/lua/pb/Decoder.h"

#include <bit>
#include <cstring>
#include <vector>

#include <lua.hpp>

#include "engine/lua/pb/Database.h"
#include "engine/lua/pb/Values.h"
#include "engine/lua/pb/Wire.h"

namespace engine::pb {

namespace {

// The outermost message has depth 0 and the check is "greater than", so 100 levels below it are
// accepted and the next one throws.
constexpr int kMaxDepth = 100;

// Bit n of the mask is set when the field accepts wire type n. A packable repeated field has two
// bits: its element's type and Bytes.
bool wireMatches(const Field& f, WireType wire) {
    return (f.wireMask >> static_cast<int>(wire)) & 1;
}

// Elements in a packed payload, to size the array once.
int packedCount(const Field& f, std::string_view payload) {
    switch (f.wireMask & ~(1u << static_cast<int>(WireType::Bytes))) {
        case 1u << static_cast<int>(WireType::Fixed32):
            return static_cast<int>(payload.size() / 4);
        case 1u << static_cast<int>(WireType::Fixed64):
            return static_cast<int>(payload.size() / 8);
        default: {
            int n = 0;
            // The last byte of a varint has its high bit clear, so counting such bytes counts
            // elements: 96 01 05 (hex) gives 2, for 150 and 5.
            for (char c : payload) n += static_cast<uint8_t>(c) < 0x80;
            return n;
        }
    }
}

// Which fields of a message appeared on the wire, for filling defaults.
class SeenFields {
  public:
    explicit SeenFields(size_t count) {
        // Up to 128 fields fit in the inline words without an allocation. For 130 fields, (130 +
        // 63) / 64 gives three words on the heap.
        if (count > kInline * 64) heap_.assign((count + 63) / 64, 0);
    }
    // Field 70 is bit 6 of word 1. The index must be below the count given to the constructor.
    void mark(size_t i) { words()[i / 64] |= uint64_t{1} << (i % 64); }
    bool has(size_t i) const { return (words()[i / 64] >> (i % 64)) & 1; }

  private:
    static constexpr size_t kInline = 2;
    uint64_t* words() { return heap_.empty() ? inline_ : heap_.data(); }
    const uint64_t* words() const { return heap_.empty() ? inline_ : heap_.data(); }
    uint64_t inline_[kInline] = {};
    std::vector<uint64_t> heap_;
};

class Decoder {
  public:
    Decoder(lua_State* L, int names) : L(L), names_(names) {}

    // Reads fields until the input ends or, inside a group, until its end tag.
    void message(const MessageType& type, Reader& in, int table, bool fresh, int depth,
                 uint32_t groupNumber = 0) {
        if (depth > kMaxDepth) throw DecodeError("messages nested too deeply");
        // Enclosing messages keep their tables on the stack during the recursion, so room is
        // requested again at each level.
        if (!lua_checkstack(L, 8)) throw DecodeError("Lua stack exhausted");
        SeenFields seen(type.fields.size());
        for (;;) {
            if (in.atEnd()) {
                if (groupNumber != 0) throw WireError("unterminated group");
                break;
            }
            const uint32_t tag = in.tag();
            // The low three bits are the wire type and the rest is the field number: tag 26 is
            // field 3 with wire type 2.
            const uint32_t number = tag >> 3;
            const auto wire = static_cast<WireType>(tag & 7);
            if (wire == WireType::EndGroup) {
                // A group must be closed by its own number. Outside a group groupNumber is 0, so
                // an end tag with a real field number is an error.
                if (number != groupNumber) throw WireError("unexpected end of group");
                break;
            }
            const Field* f = type.fieldByNumber(number);
            if (!f || !wireMatches(*f, wire)) {
                // Unknown fields and unexpected wire types are passed over without being marked as
                // seen, so an array field skipped here still gets its empty table from finish.
                in.skip(tag, depth);
                continue;
            }
            // The field pointer points into type.fields, so the difference is the field's index
            // there.
            seen.mark(static_cast<size_t>(f - type.fields.data()));
            field(type, *f, wire, in, table, depth);
        }
        finish(type, seen, table, fresh);
    }

  private:
    void field(const MessageType& owner, const Field& f, WireType wire, Reader& in, int table,
               int depth) {
        if (f.isMap) return mapEntry(*f.message, f, in.bytes(), table, depth);
        if (f.repeated()) return repeated(f, wire, in, table, depth);
        // Members of a oneof exclude each other, so the last one on the wire wins. The others are
        // cleared before the new value is stored.
        if (f.oneof >= 0) clearOtherMembers(owner, f, table);
        if (f.isMessageLike()) {
            // A message field that occurs twice is merged into the same table. Whether the table
            // was just created tells finish if it may already hold values.
            bool created = tableAt(f, table);
            nested(f, wire, in, lua_gettop(L), created, depth);
            lua_pop(L, 1);
            return;
        }
        pushName(f);
        scalar(f, wire, in);
        lua_rawset(L, table);
    }

    // Pushes t[f.name], creating an empty table there first when it holds none.
    bool tableAt(const Field& f, int table, int arraySize = 0) {
        pushName(f);
        // Raw access, so a default supplied by the metatable's __index is not mistaken for a
        // stored value.
        lua_rawget(L, table);
        // Both ways out leave the table on the stack, and the caller pops it.
        if (lua_istable(L, -1)) return false;
        lua_pop(L, 1);
        lua_createtable(L, arraySize, 0);
        pushName(f);
        lua_pushvalue(L, -2);
        lua_rawset(L, table);
        return true;
    }

    void nested(const Field& f, WireType wire, Reader& in, int table, bool fresh, int depth) {
        if (!f.message) throw DecodeError("message type " + f.typeName + " is not loaded");
        // A group has no length, so it is read from the same reader up to its end tag. Other
        // messages get a reader limited to their own bytes.
        if (wire == WireType::StartGroup) {
            message(*f.message, in, table, fresh, depth + 1, static_cast<uint32_t>(f.number));
            return;
        }
        Reader sub(in.bytes());
        message(*f.message, sub, table, fresh, depth + 1);
    }

    void repeated(const Field& f, WireType wire, Reader& in, int table, int depth) {
        if (wire == WireType::Bytes && isPackable(f.type)) {
            std::string_view payload = in.bytes();
            tableAt(f, table, packedCount(f, payload));
            const int array = lua_gettop(L);
            // Appends after what the array already holds, so a packed field split over several
            // chunks, or mixed with unpacked elements, keeps its wire order.
            auto next = static_cast<int>(lua_objlen(L, array)) + 1;
            // Removing the Bytes bit leaves the element's own bit, whose position is its wire
            // type: mask 36 has bits 2 and 5, leaving 5 for Fixed32.
            const auto element = static_cast<WireType>(std::countr_zero(
                static_cast<unsigned>(f.wireMask & ~(1u << static_cast<int>(WireType::Bytes)))));
            Reader packed(payload);
            while (!packed.atEnd()) {
                scalar(f, element, packed);
                lua_rawseti(L, array, next++);
            }
            lua_pop(L, 1);
            return;
        }
        // Elements of a repeated field usually follow one another: the whole
        // run goes into the array at once, sized for it when it is new.
        const uint32_t tag = makeTag(static_cast<uint32_t>(f.number), wire);
        tableAt(f, table, in.countRun(tag));
        const int array = lua_gettop(L);
        auto next = static_cast<int>(lua_objlen(L, array)) + 1;
        // The tag of the first element was already read by message(), so the body runs before the
        // first test. Elements are pushed and then stored at the next index.
        do {
            if (f.isMessageLike()) {
                lua_createtable(L, 0, static_cast<int>(f.message ? f.message->fields.size() : 0));
                nested(f, wire, in, lua_gettop(L), true, depth);
            } else {
                scalar(f, wire, in);
            }
            lua_rawseti(L, array, next++);
        } while (in.nextTagIs(tag));
        lua_pop(L, 1);
    }

    // The entry type is taken before anything allocates: a finalizer that
    // removes it unlinks f.message, though the type itself stays alive.
    void mapEntry(const MessageType& entry, const Field& f, std::string_view bytes, int table,
                  int depth) {
        tableAt(f, table);
        const int map = lua_gettop(L);
        const Field& keyField = *entry.fieldByNumber(1);
        const Field& valueField = *entry.fieldByNumber(2);
        // Key and value have fixed slots above the map, so they may arrive in either order, and a
        // repeated scalar part replaces the earlier one.
        lua_pushnil(L);  // key
        lua_pushnil(L);  // value
        const int key = map + 1, value = map + 2;
        Reader in(bytes);
        while (!in.atEnd()) {
            const uint32_t tag = in.tag();
            const auto wire = static_cast<WireType>(tag & 7);
            const uint32_t number = tag >> 3;
            const Field* part = number == 1 ? &keyField : number == 2 ? &valueField : nullptr;
            if (!part || !wireMatches(*part, wire)) {
                in.skip(tag, depth);
                continue;
            }
            if (part->isMessageLike()) {
                if (!lua_istable(L, value)) {
                    lua_createtable(L, 0, 0);
                    lua_replace(L, value);
                }
                // Passed as not fresh because the value may occur twice in one entry; the second
                // then merges into the first without wiping its arrays.
                nested(*part, wire, in, value, false, depth);
                continue;
            }
            scalar(*part, wire, in);
            lua_replace(L, part == &keyField ? key : value);
        }
        // An entry may leave out its key or value, which then take their defaults; even an entry
        // with no bytes at all stores a pair.
        if (lua_isnil(L, key)) {
            pushDefault(L, keyField);
            lua_replace(L, key);
        }
        if (lua_isnil(L, value)) {
            if (valueField.isMessageLike()) {
                lua_createtable(L, 0, 0);
                if (valueField.message) {
                    // Decoding an empty input gives the missing message value its empty arrays and
                    // its defaults metatable, just as if it had been sent empty.
                    Reader empty(std::string_view{});
                    message(*valueField.message, empty, lua_gettop(L), true, depth + 1);
                }
            } else {
                pushDefault(L, valueField);
            }
            lua_replace(L, value);
        }
        // The slots are again the top two values, as rawset needs. A key that is already in the
        // map gets the new value.
        lua_rawset(L, map);
        lua_pop(L, 1);
    }

    void scalar(const Field& f, WireType wire, Reader& in) {
        switch (f.type) {
            case FieldType::Int32:
                // Negative values travel as 64-bit varints, and the cast keeps the low 32 bits:
                // sixty-four one bits become -1.
                lua_pushnumber(L, static_cast<int32_t>(in.varint()));
                return;
            case FieldType::UInt32:
                lua_pushnumber(L, static_cast<uint32_t>(in.varint()));
                return;
            case FieldType::SInt32: {
                auto v = static_cast<uint32_t>(in.varint());
                // Zigzag puts the sign in the lowest bit: for v = 3, 1 xor 0xFFFFFFFF is
                // 0xFFFFFFFE, which is -2; v = 4 gives 2.
                lua_pushnumber(L, static_cast<int32_t>((v >> 1) ^ (0u - (v & 1))));
                return;
            }
            case FieldType::Int64:
                pushInt64(L, static_cast<int64_t>(in.varint()));
                return;
            case FieldType::UInt64:
                pushUInt64(L, in.varint());
                return;
            case FieldType::SInt64:
                pushInt64(L, zigzagDecode(in.varint()));
                return;
            case FieldType::Bool:
                lua_pushboolean(L, in.varint() != 0);
                return;
            case FieldType::Enum: {
                auto number = static_cast<int32_t>(in.varint());
                const std::string* name = f.enumType ? f.enumType->nameOf(number) : nullptr;
                // A number without a name in the enum, or a field whose enum type is not linked,
                // reaches Lua as the plain number.
                if (name)
                    lua_pushlstring(L, name->data(), name->size());
                else
                    lua_pushnumber(L, number);
                return;
            }
            case FieldType::Fixed32:
                lua_pushnumber(L, in.fixed32());
                return;
            case FieldType::SFixed32:
                lua_pushnumber(L, static_cast<int32_t>(in.fixed32()));
                return;
            case FieldType::Float: {
                uint32_t bits = in.fixed32();
                float v = 0;
                // Copies the bit pattern; a cast would convert the integer's numeric value
                // instead.
                std::memcpy(&v, &bits, sizeof v);
                lua_pushnumber(L, v);
                return;
            }
            case FieldType::Fixed64:
                pushUInt64(L, in.fixed64());
                return;
            case FieldType::SFixed64:
                pushInt64(L, static_cast<int64_t>(in.fixed64()));
                return;
            case FieldType::Double: {
                uint64_t bits = in.fixed64();
                double v = 0;
                std::memcpy(&v, &bits, sizeof v);
                lua_pushnumber(L, v);
                return;
            }
            case FieldType::String:
            case FieldType::Bytes: {
                std::string_view s = in.bytes();
                // Lua makes its own copy, so the string does not depend on the input buffer
                // afterwards.
                lua_pushlstring(L, s.data(), s.size());
                return;
            }
            default:
                (void)wire;
                throw DecodeError("field " + f.name + " has no scalar type");
        }
    }

    void clearOtherMembers(const MessageType& owner, const Field& f, int table) {
        const Oneof& group = owner.oneofs[static_cast<size_t>(f.oneof)];
        // A lone member has no others to clear.
        if (group.members.size() < 2) return;
        for (uint16_t member : group.members) {
            const Field& other = owner.fields[member];
            if (&other == &f) continue;
            pushName(other);
            lua_pushnil(L);
            lua_rawset(L, table);
        }
    }

    // Absent repeated and map fields become empty tables; absent scalars read
    // as their defaults through the type's metatable, unless the table
    // already has a metatable of its own.
    void finish(const MessageType& type, const SeenFields& seen, int table, bool fresh) {
        for (uint16_t i : type.arrays) {
            if (seen.has(i)) continue;
            const Field& f = type.fields[i];
            // A table that is not fresh may hold the array from an earlier occurrence of this
            // message or from the caller, and it must not be replaced by an empty one.
            if (!fresh) {
                pushName(f);
                lua_rawget(L, table);
                bool present = !lua_isnil(L, -1);
                lua_pop(L, 1);
                if (present) continue;
            }
            pushName(f);
            lua_createtable(L, 0, 0);
            lua_rawset(L, table);
        }
        if (!type.hasDefaults) return;
        // The metatable found here may also be the defaults one from an earlier merge. Either way
        // it stays, and the pushed copy is popped.
        if (!fresh && lua_getmetatable(L, table)) {
            lua_pop(L, 1);
            return;
        }
        pushDefaultsMetatable(L, type, names_);
        lua_setmetatable(L, table);
    }

    void pushName(const Field& f) { pushFieldName(L, names_, f); }

    lua_State* L;
    int names_;
};

}  // namespace

void pushDefaultsMetatable(lua_State* L, const MessageType& type, int names) {
    // Taken first: a finalizer's load during the build below gives the type a new slot.
    const int slot = type.metaSlot;
    // Once built, the metatable is shared by the tables of this type through its slot in the name
    // array. A slot of 0 means it is built anew on each call and not stored.
    if (slot != 0) {
        lua_rawgeti(L, names, slot);
        if (!lua_isnil(L, -1)) return;
        lua_pop(L, 1);
    }
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "__index");
    lua_createtable(L, 0, static_cast<int>(type.fields.size()));
    for (const Field& f : type.fields) {
        if (!f.fillDefault) continue;
        pushFieldName(L, names, f);
        pushDefault(L, f);
        lua_rawset(L, -3);
    }
    // The stack is metatable, "__index", defaults, so this stores the defaults and leaves the
    // metatable as the one pushed result.
    lua_rawset(L, -3);
    if (slot != 0) {
        lua_pushvalue(L, -1);
        lua_rawseti(L, names, slot);
    }
}

// Both index and names must be absolute stack positions, since they are used while other values
// are pushed above them. Pass fresh as true only for an empty table without a metatable: finish
// then skips its checks for existing content. An exception leaves the table partly filled.
void decodeMessage(lua_State* L, const MessageType& type, std::string_view bytes, int index,
                   int names, bool fresh) {
    Reader in(bytes);
    Decoder(L, names).message(type, in, index, fresh, 0);
}

}  // namespace engine::pb
