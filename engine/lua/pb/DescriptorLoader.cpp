/*
 * Turns a serialized descriptor set into message and enum types, checks them, and hands them to
 * the schema in a single step. Control descends from file to message to field, each level walking
 * its bytes with forEachEntry. Parts that depend on a name, the syntax or the oneof list are kept
 * as raw slices and built only once the whole level has been read, because the wire may deliver
 * entries in another order. Finished types collect in the Loader, and a parsing error becomes a
 * returned string before the schema is touched. The slices point into the caller's buffer, which
 * has to outlive the load.
 */
#include "engine/lua/pb/DescriptorLoader.h"

#include <vector>

#include "engine/lua/pb/Values.h"
#include "engine/lua/pb/Wire.h"

namespace engine::pb {

namespace {

// Field numbers in descriptor.proto.
namespace file_set {
constexpr uint32_t kFile = 1;
}
namespace file {
constexpr uint32_t kName = 1, kPackage = 2, kMessageType = 4, kEnumType = 5, kSyntax = 12;
}
namespace message {
constexpr uint32_t kName = 1, kField = 2, kNestedType = 3, kEnumType = 4, kOptions = 7,
                   kOneofDecl = 8;
// A number inside the options message, not inside the message descriptor, so it can equal kOptions
// above without a clash.
constexpr uint32_t kOptionMapEntry = 7;
}  // namespace message
namespace field {
constexpr uint32_t kName = 1, kExtendee = 2, kNumber = 3, kLabel = 4, kType = 5, kTypeName = 6,
                   kDefaultValue = 7, kOptions = 8, kOneofIndex = 9, kProto3Optional = 17;
constexpr uint32_t kOptionPacked = 2;
}  // namespace field
namespace enums {
constexpr uint32_t kName = 1, kValue = 2;
// Numbers inside one enum value entry, a message of its own, which is why 1 and 2 appear again.
constexpr uint32_t kValueName = 1, kValueNumber = 2;
}  // namespace enums
namespace oneof {
constexpr uint32_t kName = 1;
}

// Nested message declarations are read recursively; far deeper than any
// real schema, far shallower than the C stack.
constexpr int kMaxNesting = 100;

// Raised for input that reads as wire data but breaks a rule checked here. loadDescriptorSet
// returns its text unchanged, so each message must make sense alone.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The explicit ASCII ranges keep the result independent of the C locale. Empty text fails, and
// that is how callers notice a name that was never given.
bool isIdentifier(std::string_view s) {
    if (s.empty() || (s.front() >= '0' && s.front() <= '9')) return false;
    for (char c : s) {
        bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Accepts one leading dot and then identifiers joined by dots. ".a.B" and "a.B" pass; ".", "a..b"
// and "a." fail because each leaves an empty part.
bool isDottedName(std::string_view s) {
    if (!s.empty() && s.front() == '.') s.remove_prefix(1);
    for (;;) {
        size_t dot = s.find('.');
        // When no dot is left, `dot` is npos and substr gives the whole rest, so the last part is
        // checked before the loop returns true.
        if (!isIdentifier(s.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        s.remove_prefix(dot + 1);
    }
}

// An empty scope belongs to a file without a package, where the name must stand alone with no dot
// before it.
std::string qualified(const std::string& scope, std::string_view name) {
    return scope.empty() ? std::string(name) : scope + "." + std::string(name);
}

// One field of a descriptor message: its number and, by wire type, its value.
struct Entry {
    uint32_t number = 0;
    WireType wire = WireType::Varint;
    // At most one of `integer` and `bytes` is filled, as `wire` says. For fixed-width and group
    // fields both keep these initial values.
    uint64_t integer = 0;
    std::string_view bytes;

    // The wire type is checked when a value is asked for, not when it is read, so entries the
    // caller ignores may have another type. The result is a view into the input, not a copy.
    std::string_view text(const char* what) const {
        if (wire != WireType::Bytes)
            throw LoadError(std::string(what) + " has the wrong wire type");
        return bytes;
    }
    uint64_t number64(const char* what) const {
        if (wire != WireType::Varint)
            throw LoadError(std::string(what) + " has the wrong wire type");
        return integer;
    }
    // Keeps the low 32 bits. A negative int32 travels as a sign-extended 64-bit varint, so
    // sixty-four one bits come back as -1.
    int32_t int32(const char* what) const { return static_cast<int32_t>(number64(what)); }
};

// Calls visit(entry) for every field of a serialized message.
template <typename Visit>
void forEachEntry(std::string_view bytes, Visit&& visit) {
    Reader in(bytes);
    while (!in.atEnd()) {
        uint32_t tag = in.tag();
        Entry e;
        // The low three bits hold the wire type and the rest the number: tag 34 is number 4 with
        // wire type 2.
        e.number = tag >> 3;
        e.wire = static_cast<WireType>(tag & 7);
        if (e.wire == WireType::Varint) {
            e.integer = in.varint();
        } else if (e.wire == WireType::Bytes) {
            e.bytes = in.bytes();
        } else {
            // The value is stepped over, yet the entry is still visited below, so a visitor that
            // asks for its value gets the wrong wire type error.
            in.skip(tag, 0);
        }
        visit(e);
    }
}

// Owns the types of one descriptor set until loadDescriptorSet moves them out. After an exception
// the vectors may hold part of the set, so they are usable only when fileSet has returned
// normally.
class Loader {
  public:
    void fileSet(std::string_view bytes) {
        forEachEntry(bytes, [&](const Entry& e) {
            // The top level refuses unknown numbers, while the levels below ignore them. Empty
            // input has no entries and yields no types.
            if (e.number != file_set::kFile || e.wire != WireType::Bytes)
                throw LoadError("not a FileDescriptorSet");
            file(e.bytes);
        });
    }

    // Inner types come before the type that contains them, since message() appends its own type
    // after recursing.
    std::vector<std::unique_ptr<MessageType>> messages;
    std::vector<std::unique_ptr<EnumType>> enums;

  private:
    void file(std::string_view bytes) {
        std::string package;
        std::string_view syntax;
        // Types wait here until the file is read to its end: package and syntax affect them, and
        // syntax has a higher number than the types, so it usually comes later.
        std::vector<std::string_view> messageBytes, enumBytes;
        forEachEntry(bytes, [&](const Entry& e) {
            switch (e.number) {
                case file::kName:
                    // Called only for the wire type check; the file name is not kept.
                    e.text("file name");
                    break;
                case file::kPackage:
                    package = e.text("package");
                    break;
                case file::kMessageType:
                    messageBytes.push_back(e.text("message_type"));
                    break;
                case file::kEnumType:
                    enumBytes.push_back(e.text("enum_type"));
                    break;
                case file::kSyntax:
                    syntax = e.text("syntax");
                    break;
                default:
                    break;
            }
        });
        if (!package.empty() && !isDottedName(package))
            throw LoadError("invalid package name '" + package + "'");
        // An absent syntax means proto2, since protoc leaves the entry out for such files. Other
        // texts, "editions" among them, are refused.
        if (!syntax.empty() && syntax != "proto2" && syntax != "proto3")
            throw LoadError("unsupported syntax '" + std::string(syntax) + "'");
        const bool proto3 = syntax == "proto3";
        for (auto m : messageBytes) message(m, package, proto3, 0);
        for (auto en : enumBytes) enumType(en, package);
    }

    // Works in two passes: the first collects the name, options, oneofs and raw slices, the second
    // builds the fields, which need the full name and the complete oneof list from the first.
    void message(std::string_view bytes, const std::string& scope, bool proto3, int depth) {
        // Depths 0 to 100 are accepted and 101 throws, which bounds the recursion whatever the
        // input holds.
        if (depth > kMaxNesting) throw LoadError("message types nested too deeply in " + scope);
        auto type = std::make_unique<MessageType>();
        type->proto3 = proto3;
        std::vector<std::string_view> fieldBytes, nestedBytes, enumBytes;
        forEachEntry(bytes, [&](const Entry& e) {
            switch (e.number) {
                case message::kName:
                    type->baseName = e.text("message name");
                    break;
                case message::kField:
                    fieldBytes.push_back(e.text("field"));
                    break;
                case message::kNestedType:
                    nestedBytes.push_back(e.text("nested_type"));
                    break;
                case message::kEnumType:
                    enumBytes.push_back(e.text("enum_type"));
                    break;
                case message::kOneofDecl:
                    // A field's oneof_index counts these declarations in wire order, so they must
                    // be appended in that order. The member list is still empty at this point.
                    type->oneofs.push_back(Oneof{oneofName(e.text("oneof_decl")), false, {}});
                    break;
                case message::kOptions:
                    forEachEntry(e.text("message options"), [&](const Entry& o) {
                        if (o.number == message::kOptionMapEntry)
                            type->isMapEntry = o.number64("map_entry") != 0;
                    });
                    break;
                default:
                    break;
            }
        });
        if (!isIdentifier(type->baseName))
            throw LoadError("invalid message name '" + type->baseName + "'");
        // Has to be set before fieldOf runs, which quotes it in errors. Package "game" and name
        // "Item" give "game.Item", in turn the scope of the types nested inside.
        type->fullName = qualified(scope, type->baseName);
        for (auto f : fieldBytes) type->fields.push_back(fieldOf(f, *type));
        // Runs once the field list is complete and before checkMapEntry looks fields up by number.
        if (!type->index()) throw LoadError("duplicate field number in " + type->fullName);
        if (type->isMapEntry) checkMapEntry(*type);
        for (auto n : nestedBytes) message(n, type->fullName, proto3, depth + 1);
        for (auto en : enumBytes) enumType(en, type->fullName);
        messages.push_back(std::move(type));
    }

    // If the name entry is repeated the last one wins; if it is missing the text stays empty and
    // is refused below.
    static std::string oneofName(std::string_view bytes) {
        std::string name;
        forEachEntry(bytes, [&](const Entry& e) {
            if (e.number == oneof::kName) name = e.text("oneof name");
        });
        if (!isIdentifier(name)) throw LoadError("invalid oneof name '" + name + "'");
        return name;
    }

    // Reads one field and checks it against `owner`, whose oneofs it may also mark. A type name is
    // checked only for its form, because the type it names may not have been read yet.
    static Field fieldOf(std::string_view bytes, MessageType& owner) {
        Field f;
        f.proto3 = owner.proto3;
        bool extension = false;
        // Held as 64-bit integers so the range checks below see the whole varint: 2^32 + 1 must
        // not pass as label 1. A field without a label counts as optional.
        uint64_t type = 0, label = 1;
        forEachEntry(bytes, [&](const Entry& e) {
            switch (e.number) {
                case field::kName:
                    f.name = e.text("field name");
                    break;
                case field::kExtendee:
                    // Only the presence of this entry matters. The error waits until the loop has
                    // ended, when the field's name is known.
                    extension = true;
                    break;
                case field::kNumber:
                    f.number = e.int32("field number");
                    break;
                case field::kLabel:
                    label = e.number64("field label");
                    break;
                case field::kType:
                    type = e.number64("field type");
                    break;
                case field::kTypeName:
                    f.typeName = e.text("field type_name");
                    break;
                case field::kDefaultValue:
                    f.defaultText = std::string(e.text("default_value"));
                    break;
                case field::kOneofIndex:
                    f.oneof = e.int32("oneof_index");
                    break;
                case field::kProto3Optional:
                    f.proto3Optional = e.number64("proto3_optional") != 0;
                    break;
                case field::kOptions:
                    forEachEntry(e.text("field options"), [&](const Entry& o) {
                        if (o.number == field::kOptionPacked)
                            f.packedOption = o.number64("packed") != 0;
                    });
                    break;
                default:
                    break;
            }
        });
        const std::string where = owner.fullName + "." + f.name;
        if (!isIdentifier(f.name)) throw LoadError("invalid field name in " + owner.fullName);
        if (extension) throw LoadError("extension field " + where + " inside a message's fields");
        // The lower bound is tested first, so the unsigned cast sees only positive numbers.
        if (f.number < 1 || static_cast<uint32_t>(f.number) > kMaxFieldNumber)
            throw LoadError("invalid field number for " + where);
        if (label < 1 || label > 3) throw LoadError("invalid label for " + where);
        if (type > static_cast<uint64_t>(FieldType::SInt64))
            throw LoadError("invalid type for " + where);
        f.label = static_cast<Label>(label);
        f.type = static_cast<FieldType>(type);
        const bool named =
            f.type == FieldType::Unresolved || f.isMessageLike() || f.type == FieldType::Enum;
        if (named && !isDottedName(f.typeName)) throw LoadError("invalid type name for " + where);
        // -1 means the field is in no oneof. Otherwise the value must index owner.oneofs, so two
        // declarations allow 0 and 1.
        if (f.oneof < -1 || f.oneof >= static_cast<int32_t>(owner.oneofs.size()))
            throw LoadError("invalid oneof index for " + where);
        // protoc wraps each proto3 optional field in a oneof that the source does not contain; the
        // flag tells it from a declared one.
        if (f.oneof >= 0 && f.proto3Optional)
            owner.oneofs[static_cast<size_t>(f.oneof)].synthetic = true;
        // An enum default is the name of a value and cannot be converted before the enum is known,
        // so it stays as text in defaultText.
        if (f.defaultText && f.type != FieldType::Enum && !named) {
            auto d = parseDefault(f.type, *f.defaultText);
            if (!d) throw LoadError("invalid default value for " + where);
            f.defaultValue = std::move(*d);
        }
        return f;
    }

    // The encoder dereferences fields 1 and 2 of a map entry without a null test and relies on
    // this check. Floating point, bytes, enum and message keys are refused.
    static void checkMapEntry(const MessageType& type) {
        const Field* key = type.fieldByNumber(1);
        const Field* value = type.fieldByNumber(2);
        if (type.fields.size() != 2 || !key || !value || key->repeated() || value->repeated() ||
            key->isMessageLike() || key->type == FieldType::Float ||
            key->type == FieldType::Double || key->type == FieldType::Bytes ||
            key->type == FieldType::Enum)
            throw LoadError("invalid map entry " + type.fullName);
    }

    // Values keep their wire order, and two names with the same number are not refused here, so
    // aliases load.
    void enumType(std::string_view bytes, const std::string& scope) {
        auto type = std::make_unique<EnumType>();
        forEachEntry(bytes, [&](const Entry& e) {
            if (e.number == enums::kName) type->baseName = e.text("enum name");
            if (e.number != enums::kValue) return;
            EnumValue v;
            forEachEntry(e.text("enum value"), [&](const Entry& ve) {
                if (ve.number == enums::kValueName) v.name = ve.text("enum value name");
                if (ve.number == enums::kValueNumber) v.number = ve.int32("enum value number");
            });
            if (!isIdentifier(v.name)) throw LoadError("invalid enum value name '" + v.name + "'");
            type->values.push_back(std::move(v));
        });
        if (!isIdentifier(type->baseName))
            throw LoadError("invalid enum name '" + type->baseName + "'");
        type->fullName = qualified(scope, type->baseName);
        type->index();
        enums.push_back(std::move(type));
    }
};

}  // namespace

// Only the two parsing errors become a returned reason; others, such as std::bad_alloc, pass
// through to the caller.
std::optional<std::string> loadDescriptorSet(std::string_view bytes, Schema& schema) {
    Loader loader;
    try {
        loader.fileSet(bytes);
    } catch (const WireError& e) {
        return std::string("malformed descriptor set: ") + e.what();
    } catch (const LoadError& e) {
        return std::string(e.what());
    }
    // The first use of the schema, after all checks have passed; moving it earlier would let a
    // failed load leave part of its types behind.
    schema.add(std::move(loader.messages), std::move(loader.enums));
    return std::nullopt;
}

}  // namespace engine::pb
