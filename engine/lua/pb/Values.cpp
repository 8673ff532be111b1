/*
 * Turns protobuf scalars into Lua values and reads integers and declared defaults from text. Both
 * integer parsers split off the sign first and then check the unsigned magnitude against the range
 * of their type. parseDefault packs a default into a DefaultValue, and pushDefault later uses the
 * field's type to choose the member to read and how to interpret its bits, so the two must agree
 * for each type. Enum defaults come from Schema::linkField, so the schema has to be linked before
 * they are pushed.
 */
#include "engine/lua/pb/Values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <lua.hpp>

#include "engine/base/ParseNumber.h"

namespace engine::pb {

namespace {
// Beyond 2^53 doubles step by two or more: 2^53 + 1 as a number would come out as 2^53, which is
// why larger values go to Lua as text.
constexpr int64_t kMaxExact = int64_t{1} << 53;

void pushHashDecimal(lua_State* L, const char* digitsBegin, const char* digitsEnd) {
    // Room for the "#" and 20 characters, the length of both the largest uint64_t and the smallest
    // int64_t. The length is passed on, so no terminator is needed.
    char text[24] = {'#'};
    size_t n = static_cast<size_t>(digitsEnd - digitsBegin);
    std::copy(digitsBegin, digitsEnd, text + 1);
    lua_pushlstring(L, text, n + 1);
}

// Splits "#-123" into sign and digits; false when no digits remain.
bool splitInteger(std::string_view& text, bool& negative) {
    // The "#" comes before the sign: "#-5" is accepted, "-#5" is not. A lone "#" or sign fails.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<uint64_t> parseMagnitude(std::string_view digits) {
    return ParseInt<uint64_t>(digits);
}

// Each escape spends at least two characters on one byte, so the reserved size suffices. Gives
// nullopt for a trailing backslash, an unknown escape and \x without a hex digit.
std::optional<std::string> unescapeBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        c = text[i];
        if (c >= '0' && c <= '7') {
            int v = 0;
            // Takes up to three octal digits: \101 is 1 * 64 + 0 * 8 + 1 = 65, the letter A. The
            // loop stops one past the last digit, so i then steps back to leave the advance to the
            // outer loop.
            for (int k = 0; k < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++k, ++i)
                v = v * 8 + (text[i] - '0');
            --i;
            out.push_back(static_cast<char>(v));
            continue;
        }
        if (c == 'x' || c == 'X') {
            int v = 0, k = 0;
            // Looks one character ahead, so i ends on the last digit and needs no step back. \x4A
            // gives 4 * 16 + 10 = 74, and a third hex digit is ordinary text.
            for (; k < 2 && i + 1 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1]));
                 ++k) {
                char h = text[++i];
                // Setting bit 0x20 turns an upper-case letter into lower case, so F and f both
                // give 15.
                v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
            }
            if (k == 0) return std::nullopt;
            out.push_back(static_cast<char>(v));
            continue;
        }
        switch (c) {
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '\\':
            case '\'':
            case '"':
            case '?':
                out.push_back(c);
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<double> parseReal(std::string_view text) {
    if (text == "inf") return std::numeric_limits<double>::infinity();
    if (text == "-inf") return -std::numeric_limits<double>::infinity();
    if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
    return ParseDouble(text);
}
}  // namespace

void pushInt64(lua_State* L, int64_t v) {
    if (v >= -kMaxExact && v <= kMaxExact) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        return;
    }
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    pushHashDecimal(L, digits, end);
}

void pushUInt64(lua_State* L, uint64_t v) {
    if (v <= static_cast<uint64_t>(kMaxExact)) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        return;
    }
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    pushHashDecimal(L, digits, end);
}

std::optional<int64_t> parseSigned(std::string_view text) {
    bool negative = false;
    if (!splitInteger(text, negative)) return std::nullopt;
    auto magnitude = parseMagnitude(text);
    if (!magnitude) return std::nullopt;
    constexpr auto kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        // The negative range reaches one further than the positive. Negating as unsigned wraps
        // instead of overflowing, so a magnitude of 2^63 gives INT64_MIN.
        if (*magnitude > kLimit + 1) return std::nullopt;
        return static_cast<int64_t>(0 - *magnitude);
    }
    if (*magnitude > kLimit) return std::nullopt;
    return static_cast<int64_t>(*magnitude);
}

std::optional<uint64_t> parseUnsigned(std::string_view text) {
    bool negative = false;
    if (!splitInteger(text, negative)) return std::nullopt;
    auto magnitude = parseMagnitude(text);
    // Accepts "-0" as 0 but rejects "-1", which would otherwise lose its sign.
    if (!magnitude || (negative && *magnitude != 0)) return std::nullopt;
    return magnitude;
}

std::optional<DefaultValue> parseDefault(FieldType type, std::string_view text) {
    DefaultValue out;
    switch (type) {
        case FieldType::Int32:
        case FieldType::SInt32:
        case FieldType::SFixed32:
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64: {
            auto v = parseSigned(text);
            if (!v) return std::nullopt;
            bool narrow = type == FieldType::Int32 || type == FieldType::SInt32 ||
                          type == FieldType::SFixed32;
            if (narrow && (*v < INT32_MIN || *v > INT32_MAX)) return std::nullopt;
            // Sign-extended to 64 bits, so -1 becomes 64 one bits; pushDefault casts back to the
            // field's width.
            out.integer = static_cast<uint64_t>(*v);
            return out;
        }
        case FieldType::UInt32:
        case FieldType::Fixed32:
        case FieldType::UInt64:
        case FieldType::Fixed64: {
            auto v = parseUnsigned(text);
            if (!v) return std::nullopt;
            bool narrow = type == FieldType::UInt32 || type == FieldType::Fixed32;
            if (narrow && *v > UINT32_MAX) return std::nullopt;
            out.integer = *v;
            return out;
        }
        case FieldType::Bool:
            if (text != "true" && text != "false") return std::nullopt;
            out.integer = text == "true";
            return out;
        case FieldType::Float:
        case FieldType::Double: {
            auto v = parseReal(text);
            if (!v) return std::nullopt;
            // A float field holds the float nearest the declared text, as on the wire.
            out.real = type == FieldType::Float ? toFloat(*v) : *v;
            return out;
        }
        case FieldType::String:
            out.text = text;
            return out;
        case FieldType::Bytes: {
            auto bytes = unescapeBytes(text);
            if (!bytes) return std::nullopt;
            out.text = std::move(*bytes);
            return out;
        }
        // Enums land here too, along with messages, groups and unresolved fields.
        default:
            return std::nullopt;
    }
}

// Pushes exactly one value on every path, nil for messages, groups and unresolved fields, so the
// stack grows by one whatever the type.
void pushDefault(lua_State* L, const Field& field) {
    const DefaultValue& d = field.defaultValue;
    switch (field.type) {
        case FieldType::Int32:
        case FieldType::SInt32:
        case FieldType::SFixed32:
        case FieldType::UInt32:
        case FieldType::Fixed32:
            // The low 32 bits are read by signedness: all ones give 4294967295 for uint32 and
            // fixed32, -1 for the signed types.
            lua_pushnumber(L, field.type == FieldType::UInt32 || field.type == FieldType::Fixed32
                                  ? static_cast<lua_Number>(static_cast<uint32_t>(d.integer))
                                  : static_cast<lua_Number>(static_cast<int32_t>(d.integer)));
            return;
        case FieldType::Int64:
        case FieldType::SInt64:
        case FieldType::SFixed64:
            pushInt64(L, static_cast<int64_t>(d.integer));
            return;
        case FieldType::UInt64:
        case FieldType::Fixed64:
            pushUInt64(L, d.integer);
            return;
        case FieldType::Bool:
            lua_pushboolean(L, d.integer != 0);
            return;
        case FieldType::Float:
        case FieldType::Double:
            lua_pushnumber(L, d.real);
            return;
        case FieldType::String:
        case FieldType::Bytes:
            lua_pushlstring(L, d.text.data(), d.text.size());
            return;
        case FieldType::Enum:
            // The text is empty when linking found no enum or one without values; the number, 0,
            // is pushed then.
            if (d.text.empty())
                lua_pushnumber(L, static_cast<lua_Number>(static_cast<int32_t>(d.integer)));
            else
                lua_pushlstring(L, d.text.data(), d.text.size());
            return;
        default:
            lua_pushnil(L);
            return;
    }
}

}  // namespace engine::pb
