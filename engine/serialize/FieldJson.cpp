/*
 * Converts single field values between JSON and raw memory, led by the kind in a FieldType.
 * ReadValue and WriteValue mirror each other, so what one writes the other accepts, and both call
 * themselves for array elements. Object references pass through document ids, which the caller's
 * lookup must already resolve when a reference is read. A value of the wrong shape throws
 * ValueError, while a missing asset or an object outside the document gives a warning and a null.
 */
#include "engine/serialize/FieldJson.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/ParseNumber.h"
#include "engine/platform/Console.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::serialize_detail {

using json = nlohmann::ordered_json;

namespace {

// Being noreturn, it lets callers carry on after a check as if the check held.
[[noreturn]] void Fail(std::string message) {
    throw ValueError(std::move(message));
}

// The parser stores non-negative integers as unsigned, so both forms are handled.
// 9223372036854775808 is refused here because it would turn negative in the cast, and 2.0 is
// refused because it is a floating-point value.
std::int64_t ReadInteger(const json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            Fail("integer " + j.dump() + " is out of range");
        return std::int64_t(u);
    }
    if (!j.is_number_integer()) Fail(std::string("expected an integer, got ") + KindOf(j));
    return j.get<std::int64_t>();
}

// Takes integers too, so a hand-written 1 works where 1.0 is meant.
double ReadNumber(const json& j) {
    if (!j.is_number()) Fail(std::string("expected a number, got ") + KindOf(j));
    return j.get<double>();
}

// The shortest decimal that reads back as the same float, so documents stay readable.
json FloatJson(float f) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = f;
    // Widening 0.1f directly would print as 0.10000000149011612. Going through the text "0.1"
    // gives the double that prints as 0.1 and narrows to the same float. If either conversion
    // fails, the widened value is kept.
    if (ec == std::errc()) d = ParseDouble(std::string_view(buffer, end - buffer)).value_or(d);
    return d;
}

// Reads [a, b, ...] of exactly n numbers (or, when optional is set, n - 1).
void ReadFloats(const json& j, float* out, size_t n, const char* what, bool lastOptional = false) {
    // With lastOptional and n = 4, three numbers pass as well; the fourth slot then keeps what the
    // caller put there, so it must be filled beforehand.
    bool sizeOk = j.is_array() && (j.size() == n || (lastOptional && j.size() == n - 1));
    if (!sizeOk) {
        Fail(std::string("expected ") + what + " as an array of " + std::to_string(n) +
             " numbers, got " +
             (j.is_array() ? std::to_string(j.size()) + " elements" : KindOf(j)));
    }
    // Numbers are stored as they are read, so a bad element throws with the earlier ones already
    // written to out.
    for (size_t i = 0; i < j.size(); ++i) out[i] = float(ReadNumber(j[i]));
}

// Each number goes through FloatJson, so vectors print as short as single floats.
json WriteFloats(std::initializer_list<float> values) {
    json a = json::array();
    for (float v : values) a.push_back(FloatJson(v));
    return a;
}

// Gives -1 for anything but a hex digit, which lets ReadColor32 use it both to check and to
// convert.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color32 ReadColor32(const json& j) {
    // Alpha starts opaque for the forms that leave it out.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // Seven characters are '#' with three pairs of digits, nine are '#' with four. The loop
        // stops at the first bad digit, so the conversion below never sees -1.
        bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; shapeOk && i < s.size(); ++i) shapeOk = HexDigit(s[i]) >= 0;
        if (!shapeOk) Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        // Pair i starts at 1 + 2 * i: "#FF8000" gives 255, 128 and 0, then stops at i = 3 because
        // 7 is not below 7, leaving alpha at 255.
        for (size_t i = 0; 1 + 2 * i < s.size(); ++i)
            channels[i] = std::uint8_t(HexDigit(s[1 + 2 * i]) * 16 + HexDigit(s[2 + 2 * i]));
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (size_t i = 0; i < j.size(); ++i) {
            // Checked at full width before narrowing, since 256 would otherwise wrap to 0.
            std::int64_t v = ReadInteger(j[i]);
            if (v < 0 || v > 255)
                Fail("colour channel " + std::to_string(v) + " is outside 0..255");
            channels[i] = std::uint8_t(v);
        }
    } else {
        Fail(std::string("expected a colour as \"#RRGGBBAA\" or [r, g, b, a], got ") + KindOf(j));
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

json WriteColor32(const Color32& c) {
    // Room for '#', eight digits and the terminator. Alpha is written even when opaque, so the
    // result has the nine-character form.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return std::string(buffer);
}

// Names are looked up in the registry, and an enum without registered names gets its own message.
// A number goes to setEnum without a check against the names, because WriteValue writes a value
// that has no name as a number.
void ReadEnum(const FieldType& type, const json& j, void* value) {
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        auto number = TypeRegistry::EnumValue(type.enumType, name);
        if (!number) {
            if (!TypeRegistry::HasEnum(type.enumType)) Fail("the enum has no registered names");
            Fail("\"" + name + "\" is not a name of the enum");
        }
        type.setEnum(value, *number);
        return;
    }
    if (!j.is_number_integer())
        Fail(std::string("expected an enum name or number, got ") + KindOf(j));
    type.setEnum(value, ReadInteger(j));
}

// Names a reference's expected type for error messages. SceneObject and Component are answered
// directly; a type the registry doesn't know falls back to the compiler's own name for it.
std::string RefTypeName(std::type_index type) {
    if (type == typeid(SceneObject)) return "SceneObject";
    if (type == typeid(Component)) return "Component";
    const TypeInfo* info = TypeRegistry::Find(type);
    return info ? info->name : std::string(type.name());
}

void ReadObjectRef(const FieldType& type, const json& j, void* value, const IdLookup& ids) {
    if (j.is_null()) {
        type.setRef(value, nullptr);
        return;
    }
    if (!j.is_object() || !j.contains("ref"))
        Fail(std::string("expected {\"ref\": id} or null, got ") + KindOf(j));
    std::int64_t id = ReadInteger(j["ref"]);
    Object* target = ids.Find(id);
    // Unlike a missing asset, an unknown id is an error and stops the read.
    if (!target) Fail("dangling reference: no object with id " + std::to_string(id));
    // setRef returning false means the object does not suit the field, and the message then names
    // both types.
    if (!type.setRef(value, target)) {
        Fail("reference " + std::to_string(id) + " is a " + std::string(target->TypeName()) +
             ", not a " + RefTypeName(type.refType));
    }
}

void ReadAssetRef(const FieldType& type, const json& j, void* value) {
    if (j.is_null()) {
        type.setRef(value, nullptr);
        return;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
        Fail(std::string("expected {\"asset\": path} or null, got ") + KindOf(j));
    const auto& path = j["asset"].get_ref<const std::string&>();
    // Without a "type" string, the asset type declared by the field decides what to look for.
    std::string typeName = j.contains("type") && j["type"].is_string()
                               ? j["type"].get<std::string>()
                               : TypeRegistry::AssetTypeName(type.refType);
    // This Ref holds the asset while setRef is handed the plain pointer.
    Ref<Object> asset = TypeRegistry::ResolveAsset(typeName, path);
    if (!asset) {
        Console::Warning("Asset \"" + path + "\" (" + typeName +
                         ") was not found; the reference stays empty");
        // Clears the field, so no earlier reference survives a failed lookup.
        type.setRef(value, nullptr);
        return;
    }
    if (!type.setRef(value, asset.get()))
        Fail("asset \"" + path + "\" is a " + std::string(asset->TypeName()) + " of another type");
}

}  // namespace

// The words carry their article because callers append them after "got ". Signed and unsigned
// integers read the same, as that difference is one of storage.
const char* KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// value must point to an object of the very type that the kind names: the casts below are
// unchecked. The field may be partly written when this throws.
void ReadValue(const FieldType& type, const json& j, void* value, const IdLookup& ids) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Fail(std::string("expected a bool, got ") + KindOf(j));
            *static_cast<bool*>(value) = j.get<bool>();
            return;
        case FieldKind::Int32: {
            std::int64_t v = ReadInteger(j);
            // ReadInteger only guarantees 64 bits; 3000000000 passes there and is refused here.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                Fail("integer " + std::to_string(v) + " is out of range");
            *static_cast<int*>(value) = int(v);
            return;
        }
        case FieldKind::Int64:
            *static_cast<std::int64_t*>(value) = ReadInteger(j);
            return;
        case FieldKind::Float:
            *static_cast<float*>(value) = float(ReadNumber(j));
            return;
        case FieldKind::Double:
            *static_cast<double*>(value) = ReadNumber(j);
            return;
        case FieldKind::String:
            if (!j.is_string()) Fail(std::string("expected a string, got ") + KindOf(j));
            *static_cast<std::string*>(value) = j.get<std::string>();
            return;
        case FieldKind::Enum:
            ReadEnum(type, j, value);
            return;
        case FieldKind::Vector2:
            // Filled as a float array starting at x, so y must directly follow x in memory. The
            // larger vectors and Rect rely on the same layout, in the order WriteValue lists their
            // members.
            ReadFloats(j, &static_cast<Vector2*>(value)->x, 2, "a Vector2");
            return;
        case FieldKind::Vector3:
            ReadFloats(j, &static_cast<Vector3*>(value)->x, 3, "a Vector3");
            return;
        case FieldKind::Vector4:
            ReadFloats(j, &static_cast<Vector4*>(value)->x, 4, "a Vector4");
            return;
        case FieldKind::Quaternion: {
            // [x, y, z, w] as written; three numbers are Euler degrees, for hand-written files.
            float f[4] = {0, 0, 0, 1};
            // The element count picks the meaning: [0, 90, 0] is a turn of 90 degrees about y,
            // while four numbers are taken as the components, without normalizing here.
            ReadFloats(j, f, 4, "a rotation", true);
            auto* q = static_cast<Quaternion*>(value);
            *q = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                               : Quaternion(f[0], f[1], f[2], f[3]);
            return;
        }
        case FieldKind::Color: {
            // Three numbers leave alpha at 1.
            float f[4] = {0, 0, 0, 1};
            ReadFloats(j, f, 4, "a colour", true);
            *static_cast<Color*>(value) = Color(f[0], f[1], f[2], f[3]);
            return;
        }
        case FieldKind::Color32:
            *static_cast<Color32*>(value) = ReadColor32(j);
            return;
        case FieldKind::Rect:
            ReadFloats(j, &static_cast<Rect*>(value)->x, 4, "a Rect");
            return;
        case FieldKind::Array:
            if (!j.is_array()) Fail(std::string("expected an array, got ") + KindOf(j));
            // Sized first, so that at() has an element to return for each index; an empty JSON
            // array leaves the field empty.
            type.resize(value, j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                try {
                    ReadValue(*type.element, j[i], type.at(value, i), ids);
                } catch (const ValueError& e) {
                    // Each nesting level adds its index in front: a string at [1][0] of a nested
                    // integer array reports "element 1: element 0: expected an integer, got a
                    // string".
                    Fail("element " + std::to_string(i) + ": " + e.what());
                }
            }
            return;
        case FieldKind::ObjectRef:
            ReadObjectRef(type, j, value, ids);
            return;
        case FieldKind::AssetRef:
            ReadAssetRef(type, j, value);
            return;
    }
}

json WriteValue(const FieldType& type, const void* value, const IdNaming& ids) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(value);
        case FieldKind::Int32:
            return *static_cast<const int*>(value);
        case FieldKind::Int64:
            return *static_cast<const std::int64_t*>(value);
        case FieldKind::Float:
            return FloatJson(*static_cast<const float*>(value));
        case FieldKind::Double:
            return *static_cast<const double*>(value);
        case FieldKind::String:
            return *static_cast<const std::string*>(value);
        case FieldKind::Enum: {
            std::int64_t number = type.getEnum(value);
            // A value without a registered name is kept as its number, which ReadEnum accepts.
            if (const std::string* name = TypeRegistry::EnumName(type.enumType, number))
                return *name;
            return number;
        }
        case FieldKind::Vector2: {
            const auto& v = *static_cast<const Vector2*>(value);
            return WriteFloats({v.x, v.y});
        }
        case FieldKind::Vector3: {
            const auto& v = *static_cast<const Vector3*>(value);
            return WriteFloats({v.x, v.y, v.z});
        }
        case FieldKind::Vector4: {
            const auto& v = *static_cast<const Vector4*>(value);
            return WriteFloats({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Quaternion: {
            const auto& q = *static_cast<const Quaternion*>(value);
            // Writes all four components, so ReadValue cannot mistake them for Euler degrees.
            return WriteFloats({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(value);
            return WriteFloats({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Color32:
            return WriteColor32(*static_cast<const Color32*>(value));
        case FieldKind::Rect: {
            const auto& r = *static_cast<const Rect*>(value);
            return WriteFloats({r.x, r.y, r.width, r.height});
        }
        case FieldKind::Array: {
            json a = json::array();
            void* array = const_cast<void*>(value);  // at() only reads here
            for (size_t i = 0; i < type.size(value); ++i)
                a.push_back(WriteValue(*type.element, type.at(array, i), ids));
            return a;
        }
        case FieldKind::ObjectRef: {
            const Object* target = type.getRef(value);
            // nullptr becomes JSON null, which ReadObjectRef turns back into an empty reference.
            if (!target) return nullptr;
            // An object with id 7 becomes {"ref": 7}; one without an id lies outside the document
            // and would dangle on reading, so null is written instead.
            if (auto id = ids.IdOf(*target)) return json{{"ref", *id}};
            Console::Warning("A reference to \"" + target->name() +
                             "\", outside the document, is written as null");
            return nullptr;
        }
        case FieldKind::AssetRef: {
            const Object* asset = type.getRef(value);
            if (!asset) return nullptr;
            std::string path = TypeRegistry::NameAsset(*asset);
            // Without a path the asset could not be found again on reading.
            if (path.empty()) {
                Console::Warning("The asset \"" + asset->name() +
                                 "\" has no path; written as null");
                return nullptr;
            }
            // Stores the asset's own type rather than the field's, and ReadAssetRef prefers it
            // when resolving the path.
            return json{{"asset", path}, {"type", std::string(asset->TypeName())}};
        }
    }
    // Each case above returns, so this is reached only by a kind that has no case.
    return nullptr;
}

}  // namespace engine::serialize_detail
