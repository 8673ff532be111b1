/*
 * Keeps the loaded message and enum types in two maps keyed by full name and works out what
 * reading and writing each field needs. Adding or removing a type changes the maps, raises the
 * version and relinks the messages, because a field anywhere may refer to the type that changed.
 * Displaced types move to the retired lists, so pointers handed out earlier stay valid until
 * releaseRetired. Lookup by number depends on MessageType::index: before it has run, fieldByNumber
 * gives null, and as it sorts the fields, Field pointers taken earlier may then show another
 * field.
 */
#include "engine/lua/pb/Schema.h"

#include <algorithm>
#include <type_traits>

namespace engine::pb {

namespace {
// Field numbers up to this get a direct slot; larger ones are searched.
constexpr uint32_t kMaxDenseNumber = 1024;
}  // namespace

// Strips one dot at most: ".a.B" becomes "a.B". The result views the caller's characters and lives
// no longer than they do.
std::string_view withoutLeadingDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

std::string_view typeKeyword(FieldType type) {
    switch (type) {
        case FieldType::Double:
            return "double";
        case FieldType::Float:
            return "float";
        case FieldType::Int64:
            return "int64";
        case FieldType::UInt64:
            return "uint64";
        case FieldType::Int32:
            return "int32";
        case FieldType::Fixed64:
            return "fixed64";
        case FieldType::Fixed32:
            return "fixed32";
        case FieldType::Bool:
            return "bool";
        case FieldType::String:
            return "string";
        case FieldType::Group:
            return "group";
        case FieldType::Message:
            return "message";
        case FieldType::Bytes:
            return "bytes";
        case FieldType::UInt32:
            return "uint32";
        case FieldType::Enum:
            return "enum";
        case FieldType::SFixed32:
            return "sfixed32";
        case FieldType::SFixed64:
            return "sfixed64";
        case FieldType::SInt32:
            return "sint32";
        case FieldType::SInt64:
            return "sint64";
        case FieldType::Unresolved:
            break;
    }
    return "unresolved";
}

// An unresolved field is not packable until linkField finds that it names an enum, so the type
// must be settled before the packed flag is worked out.
bool isPackable(FieldType type) {
    switch (type) {
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
        case FieldType::Group:
        case FieldType::Unresolved:
            return false;
        default:
            return true;
    }
}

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

// Fixed by the field's type and label, which linking never changes for
// scalars: a gatherer made before a relink still matches.
Handover handoverOf(const Field& f) {
    if (f.repeated()) return Handover::AsIs;
    switch (f.type) {
        case FieldType::String:
        case FieldType::Bytes:
            return Handover::String;
        case FieldType::Bool:
            return Handover::Boolean;
        // These four share one answer, so the handover stays the same when linking turns an
        // unresolved field into a message or an enum.
        case FieldType::Enum:
        case FieldType::Message:
        case FieldType::Group:
        case FieldType::Unresolved:
            return Handover::AsIs;
        default:
            return Handover::Number;
    }
}

// Repeated scalars are read packed or not, whichever way they were written.
uint8_t acceptedWireTypes(const Field& f) {
    auto bit = [](int wire) { return static_cast<uint8_t>(1u << wire); };
    constexpr int kVarint = 0, kFixed64 = 1, kBytes = 2, kStartGroup = 3, kFixed32 = 5;
    // Depends on the label and not on Field::packed: a repeated int32 gets bits 0 and 2, mask 5,
    // and a repeated float bits 5 and 2, mask 36.
    const uint8_t packed = f.repeated() ? bit(kBytes) : 0;
    switch (f.type) {
        case FieldType::Fixed32:
        case FieldType::SFixed32:
        case FieldType::Float:
            return bit(kFixed32) | packed;
        case FieldType::Fixed64:
        case FieldType::SFixed64:
        case FieldType::Double:
            return bit(kFixed64) | packed;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message:
            return bit(kBytes);
        case FieldType::Group:
            return bit(kStartGroup);
        case FieldType::Unresolved:
            return 0;
        default:
            return bit(kVarint) | packed;
    }
}

const Field* MessageType::fieldByName(std::string_view name) const {
    for (const Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// The binary search depends on the order index() gave the fields.
const Field* MessageType::findSparse(uint32_t number) const {
    auto it = std::lower_bound(
        fields.begin(), fields.end(), number,
        [](const Field& f, uint32_t n) { return static_cast<uint32_t>(f.number) < n; });
    return it != fields.end() && static_cast<uint32_t>(it->number) == number ? &*it : nullptr;
}

// Sorting comes first because the arrays list, the oneof members and the slots all store positions
// in fields. A duplicate number returns before any of these is rebuilt, so after false they do not
// match the sorted fields.
bool MessageType::index() {
    std::vector<std::string> oneofOf(fields.size());
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field& a, const Field& b) { return a.number < b.number; });
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i].number == fields[i - 1].number) return false;

    arrays.clear();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].repeated()) arrays.push_back(static_cast<uint16_t>(i));

    for (Oneof& o : oneofs) o.members.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        int32_t o = fields[i].oneof;
        if (o >= 0) oneofs[static_cast<size_t>(o)].members.push_back(static_cast<uint16_t>(i));
    }

    uint32_t maxNumber = fields.empty() ? 0 : static_cast<uint32_t>(fields.back().number);
    denseOnly_ = maxNumber <= kMaxDenseNumber;
    // Numbers 1 and 3 give the four slots -1, 0, -1, 1. Numbers 5 and 2000 give 1025 slots, and
    // 2000 is left to findSparse because denseOnly_ is false.
    slotByNumber_.assign(std::min(maxNumber, kMaxDenseNumber) + 1, -1);
    for (size_t i = 0; i < fields.size(); ++i) {
        auto n = static_cast<uint32_t>(fields[i].number);
        if (n < slotByNumber_.size()) slotByNumber_[n] = static_cast<int32_t>(i);
    }
    return true;
}

const std::string* EnumType::nameOf(int32_t number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? nullptr : &values[it->second].name;
}

std::optional<int32_t> EnumType::numberOf(std::string_view name) const {
    for (const EnumValue& v : values)
        if (v.name == name) return v.number;
    return std::nullopt;
}

void EnumType::index() {
    byNumber_.clear();
    // emplace leaves an existing entry alone, which makes the first of several aliases win: with A
    // = 1 and B = 1, nameOf(1) gives A, while numberOf knows both names.
    for (size_t i = 0; i < values.size(); ++i) byNumber_.emplace(values[i].number, i);
}

const MessageType* Schema::findMessage(std::string_view name) const {
    auto it = messages_.find(withoutLeadingDot(name));
    return it == messages_.end() ? nullptr : it->second.get();
}

const EnumType* Schema::findEnum(std::string_view name) const {
    auto it = enums_.find(withoutLeadingDot(name));
    return it == enums_.end() ? nullptr : it->second.get();
}

// Moving the unique_ptr leaves the type at its address, so raw pointers to it survive the erase.
// link() does not visit retired messages: their fields keep pointing at the types they were last
// linked to.
template <typename Map>
void Schema::retire(Map& map, typename Map::iterator it) {
    if constexpr (std::is_same_v<Map, decltype(messages_)>)
        retiredMessages_.push_back(std::move(it->second));
    else
        retiredEnums_.push_back(std::move(it->second));
    map.erase(it);
}

void Schema::add(std::vector<std::unique_ptr<MessageType>> messages,
                 std::vector<std::unique_ptr<EnumType>> enums) {
    // A name belongs to a message or an enum, not both, so the newcomer also pushes out a namesake
    // of the other kind. This holds within one batch too: the last type of a name wins, and enums
    // go in after messages.
    auto replace = [&](auto& map, auto& other, auto& type) {
        std::string key = type->fullName;
        if (auto it = other.find(key); it != other.end()) retire(other, it);
        if (auto it = map.find(key); it != map.end()) retire(map, it);
        map.emplace(std::move(key), std::move(type));
    };
    for (auto& m : messages) replace(messages_, enums_, m);
    for (auto& e : enums) replace(enums_, messages_, e);
    ++version_;
    link();
}

void Schema::clear() {
    while (!messages_.empty()) retire(messages_, messages_.begin());
    while (!enums_.empty()) retire(enums_, enums_.begin());
    ++version_;
}

// An unknown name leaves the version as it was. Otherwise relinking clears the pointers of fields
// that referred to the type, unless another scope has a match.
bool Schema::remove(std::string_view name) {
    name = withoutLeadingDot(name);
    if (auto it = messages_.find(name); it != messages_.end())
        retire(messages_, it);
    else if (auto e = enums_.find(name); e != enums_.end())
        retire(enums_, e);
    else
        return false;
    ++version_;
    link();
    return true;
}

// Pointers to replaced or removed types dangle after this, so it must wait until no call in
// progress holds one.
void Schema::releaseRetired() {
    retiredMessages_.clear();
    retiredEnums_.clear();
}

std::vector<MessageType*> Schema::messageTypes() {
    std::vector<MessageType*> out;
    out.reserve(messages_.size());
    for (auto& [name, message] : messages_) out.push_back(message.get());
    return out;
}

std::vector<std::string> Schema::typeNames() const {
    std::vector<std::string> names;
    names.reserve(messages_.size() + enums_.size());
    for (const auto& [name, type] : messages_) names.push_back(name);
    for (const auto& [name, type] : enums_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void Schema::link() {
    for (auto& [name, message] : messages_) {
        bool defaults = false;
        for (Field& field : message->fields) {
            linkField(*message, field);
            defaults |= field.fillDefault;
        }
        message->hasDefaults = defaults;
    }
}

// Runs for each field whenever link() does, so the derived members are set afresh. The pointers
// are cleared first: the old target may have been retired, and a name that finds nothing must
// leave null behind.
void Schema::linkField(const MessageType& owner, Field& field) {
    field.message = nullptr;
    field.enumType = nullptr;
    const bool named = field.type == FieldType::Unresolved || field.isMessageLike() ||
                       field.type == FieldType::Enum;
    if (named && !field.typeName.empty()) {
        // Names without a leading dot are relative: search from the innermost scope out.
        std::string_view written = field.typeName;
        std::vector<std::string> candidates;
        if (written.front() == '.') {
            candidates.emplace_back(written.substr(1));
        } else {
            // For owner a.b.M and the written name C, the candidates are a.b.M.C, a.b.C, a.C and
            // C, in that order; the first that exists with a fitting kind is taken.
            std::string_view scope = owner.fullName;
            for (;;) {
                candidates.push_back(scope.empty()
                                         ? std::string(written)
                                         : std::string(scope) + "." + std::string(written));
                if (scope.empty()) break;
                size_t dot = scope.rfind('.');
                scope = dot == std::string_view::npos ? std::string_view() : scope.substr(0, dot);
            }
        }
        for (const std::string& candidate : candidates) {
            // A declared kind limits the search to its own map, so a namesake of the other kind in
            // an inner scope is passed over. An unresolved field tries both.
            const MessageType* m = field.type == FieldType::Enum ? nullptr : findMessage(candidate);
            const EnumType* e = field.isMessageLike() ? nullptr : findEnum(candidate);
            if (m || e) {
                field.message = m;
                field.enumType = e;
                break;
            }
        }
        // Settled before the flags below, which depend on the type. The choice stays: a later link
        // looks for that kind alone.
        if (field.type == FieldType::Unresolved && field.message) field.type = FieldType::Message;
        if (field.type == FieldType::Unresolved && field.enumType) field.type = FieldType::Enum;
    }

    field.isMap = field.repeated() && field.message && field.message->isMapEntry;
    // An explicit packed option decides; without one, packable proto3 fields are packed and proto2
    // fields are not.
    field.packed =
        field.repeated() && isPackable(field.type) && field.packedOption.value_or(field.proto3);
    field.skipZero = field.proto3 && !field.repeated() && field.oneof < 0 &&
                     !field.isMessageLike() && field.type != FieldType::Unresolved;
    field.wireMask = acceptedWireTypes(field);
    field.wire = wireTypeOf(field.type);
    // The number is shifted left by three, with the wire type in the low bits: a packed int32
    // field numbered 4 gets 4 * 8 + 2 = 34, an unpacked one 32.
    field.tag =
        makeTag(static_cast<uint32_t>(field.number), field.packed ? WireType::Bytes : field.wire);
    field.tagBytes = tagBytesOf(field.tag);
    field.handover = handoverOf(field);
    field.fillDefault = !field.repeated() && field.oneof < 0 && !field.isMessageLike() &&
                        field.type != FieldType::Unresolved;

    // An enum default is a name that can be resolved once the enum is linked, so it is worked out
    // here and not in parseDefault. Without a linked enum it stays 0 with no text.
    if (field.type == FieldType::Enum) {
        field.defaultValue.integer = 0;
        field.defaultValue.text.clear();
        if (field.enumType && !field.enumType->values.empty()) {
            const EnumValue* chosen = &field.enumType->values.front();
            // A default that matches no declared name keeps the first value.
            if (field.defaultText) {
                for (const EnumValue& v : field.enumType->values) {
                    if (v.name != *field.defaultText) continue;
                    chosen = &v;
                    break;
                }
            }
            // Widened through int64_t so that the sign fills the upper bits: -1 is stored as 64
            // one bits.
            field.defaultValue.integer =
                static_cast<uint64_t>(static_cast<int64_t>(chosen->number));
            field.defaultValue.text = chosen->name;
        }
    }
}

}  // namespace engine::pb
