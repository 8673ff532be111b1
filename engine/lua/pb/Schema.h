#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lua/pb/Wire.h"

// The type database built from loaded descriptor sets. Names are stored
// without the leading dot; lookups accept both forms.
namespace engine::pb {

// Numbering follows FieldDescriptorProto.Type; Unresolved is a field whose
// descriptor named a type without saying whether it is a message or an enum.
enum class FieldType : uint8_t {
    Unresolved = 0,
    Double = 1,
    Float = 2,
    Int64 = 3,
    UInt64 = 4,
    Int32 = 5,
    Fixed64 = 6,
    Fixed32 = 7,
    Bool = 8,
    String = 9,
    Group = 10,
    Message = 11,
    Bytes = 12,
    UInt32 = 13,
    Enum = 14,
    SFixed32 = 15,
    SFixed64 = 16,
    SInt32 = 17,
    SInt64 = 18,
};

enum class Label : uint8_t { Optional = 1, Required = 2, Repeated = 3 };

std::string_view typeKeyword(FieldType type);
bool isPackable(FieldType type);
// How one value of the type is written (each element, for repeated fields).
WireType wireTypeOf(FieldType type);

struct MessageType;
struct EnumType;

// How the encoder's gatherer (see Encoder.cpp) hands a field's value to C,
// so that reading it takes one API call: a number, a string, 1 or 0 for a
// boolean, nil; or for any other value NaN (numbers, booleans) or false
// (strings), read again from the table. Values of the other fields are
// handed over as they are.
enum class Handover : uint8_t { AsIs, Number, String, Boolean };

// The value a decoded message holds for an absent scalar field.
struct DefaultValue {
    uint64_t integer = 0;  // every integer type and bool, as two's complement bits
    double real = 0;
    std::string text;  // string and bytes; for enums the declared value name
};

struct Field {
    std::string name;
    int32_t number = 0;
    FieldType type = FieldType::Unresolved;
    Label label = Label::Optional;
    int32_t oneof = -1;  // index into MessageType::oneofs, synthetic ones included
    bool proto3 = false;
    bool proto3Optional = false;
    std::optional<bool> packedOption;
    std::string typeName;  // referenced message or enum as written in the descriptor
    std::optional<std::string> defaultText;
    DefaultValue defaultValue;

    // Position of the name in the state's table of interned field names.
    int nameSlot = 0;

    // Set when the schema links its types.
    const MessageType* message = nullptr;
    const EnumType* enumType = nullptr;
    bool isMap = false;
    bool packed = false;
    bool skipZero = false;             // proto3 singular scalar without presence
    bool fillDefault = false;          // absent, it reads as its default (see Decoder.h)
    uint8_t wireMask = 0;              // bit w set: wire type w is read as this field
    WireType wire = WireType::Varint;  // wireTypeOf(type)
    uint32_t tag = 0;                  // written before each value, or once before a packed array
    TagBytes tagBytes;                 // tag, encoded
    Handover handover = Handover::AsIs;

    bool repeated() const { return label == Label::Repeated; }
    bool isMessageLike() const { return type == FieldType::Message || type == FieldType::Group; }
};

struct Oneof {
    std::string name;
    bool synthetic = false;         // proto3 `optional`
    std::vector<uint16_t> members;  // indexes into MessageType::fields
};

struct MessageType {
    std::string fullName;
    std::string baseName;
    bool proto3 = false;
    bool isMapEntry = false;
    std::vector<Field> fields;  // in field-number order
    std::vector<Oneof> oneofs;

    // Positions in the state's name table (see Database.h) of the encoder's
    // field gatherers, for one message and for a run of array elements, and
    // of the metatable that gives decoded messages their defaults.
    int gatherSlot = 0;
    int arrayGatherSlot = 0;
    int metaSlot = 0;

    std::vector<uint16_t> arrays;  // repeated and map fields, which decode as tables when absent
    bool hasDefaults = false;      // some field has Field::fillDefault; set by linking

    const Field* fieldByNumber(uint32_t number) const {
        if (number < slotByNumber_.size()) {
            int32_t slot = slotByNumber_[number];
            return slot < 0 ? nullptr : &fields[static_cast<size_t>(slot)];
        }
        return denseOnly_ ? nullptr : findSparse(number);
    }
    const Field* fieldByName(std::string_view name) const;
    // Sorts the fields and builds the lookup by number; false on a duplicate number.
    bool index();

  private:
    const Field* findSparse(uint32_t number) const;

    std::vector<int32_t> slotByNumber_;
    bool denseOnly_ = true;
};

struct EnumValue {
    std::string name;
    int32_t number = 0;
};

struct EnumType {
    std::string fullName;
    std::string baseName;
    std::vector<EnumValue> values;  // in declaration order; the first is the default

    // The first declared name for a number (aliases share numbers).
    const std::string* nameOf(int32_t number) const;
    std::optional<int32_t> numberOf(std::string_view name) const;
    void index();

  private:
    std::unordered_map<int32_t, size_t> byNumber_;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <typename T>
using NameMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// Types that are replaced or removed are retired, not freed: a call in
// progress may still hold them (see Database.h). releaseRetired() frees them.
class Schema {
  public:
    const MessageType* findMessage(std::string_view name) const;
    const EnumType* findEnum(std::string_view name) const;

    // Types replace earlier ones of the same name; references are relinked.
    void add(std::vector<std::unique_ptr<MessageType>> messages,
             std::vector<std::unique_ptr<EnumType>> enums);
    void clear();
    bool remove(std::string_view name);
    void releaseRetired();

    // Counts the changes above, to notice a change made while a caller was in Lua.
    uint64_t version() const { return version_; }

    // Full names of every loaded type, sorted.
    std::vector<std::string> typeNames() const;

    // Every loaded message type, in no particular order.
    std::vector<MessageType*> messageTypes();

  private:
    void link();
    void linkField(const MessageType& owner, Field& field);
    template <typename Map>
    void retire(Map& map, typename Map::iterator it);

    NameMap<std::unique_ptr<MessageType>> messages_;
    NameMap<std::unique_ptr<EnumType>> enums_;
    std::vector<std::unique_ptr<MessageType>> retiredMessages_;
    std::vector<std::unique_ptr<EnumType>> retiredEnums_;
    uint64_t version_ = 0;
};

std::string_view withoutLeadingDot(std::string_view name);

}  // namespace engine::pb
