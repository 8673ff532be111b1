/*
 * Expands a template with numbered placeholders into text. CompositeFormat walks the template
 * once; at a placeholder ReadPlaceholder parses index, alignment and pattern and moves the shared
 * position past the closing brace, then FormatValue chooses the text by the argument's type and
 * Align pads it. An argument without a pattern gets its text from ValueText, which outside callers
 * can use too. A malformed template or an unfit number pattern throws FormatError, so no partial
 * text is returned.
 */
#include "client/base/CompositeFormat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/ParseNumber.h"

namespace client {

namespace {

struct Placeholder {
    size_t index = 0;
    int alignment = 0;  // negative: left-aligned
    std::string_view pattern;
};

}  // namespace

// Goes through text on purpose: to_chars writes the shortest digits that identify the float, and
// parsing those as a double drops the noise that direct widening would expose. Widening is the
// fallback if either step fails.
double FloatArg(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    return engine::ParseDouble(std::string_view(text, end - text)).value_or(double(value));
}

namespace {

std::string GeneralNumber(double value) {
    // Handled first because fmt's G form would write these as NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints 0.3; from 1E+15 upward the exponent
    // form appears.
    return fmt::format("{:.15G}", value);
}

// Works on the finished decimal text. For "-1234567.50" start is 1 and point is 8, so commas go
// before positions 2 and 5, giving "-1,234,567.50". Without a point the whole text counts as the
// integer part.
std::string GroupThousands(const std::string& fixed) {
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t point = std::min(fixed.find('.'), fixed.size());
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < point; ++i) {
        // The i > start test stops "123" from becoming ",123".
        if (i > start && (point - i) % 3 == 0) out += ',';
        out += fixed[i];
    }
    return out + fixed.substr(point);
}

// Reads what follows the format letter: "F3" gives 3, a bare "F" gives the fallback.
int DigitCount(std::string_view pattern, int fallback) {
    if (pattern.size() <= 1) return fallback;
    const auto digits = engine::ParseInt<int>(pattern.substr(1));
    if (!digits || *digits > 99) throw FormatError(fmt::format("bad format \"{}\"", pattern));
    return *digits;
}

// An empty result means the letter is not an integer format, which tells FormatValue to try
// FormatNumber. The pattern must not be empty, since its first character is read unchecked.
std::string FormatInteger(std::int64_t value, std::string_view pattern) {
    switch (pattern[0]) {
        case 'D':
        case 'd': {
            const size_t width = size_t(DigitCount(pattern, 0));
            // Negating in unsigned arithmetic keeps the smallest 64-bit value valid, where a
            // signed negation would overflow.
            const std::uint64_t magnitude =
                value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
            std::string padded = std::to_string(magnitude);
            // The width counts digits without the sign, so -5 with "D3" becomes "-005".
            if (padded.size() < width) padded.insert(0, width - padded.size(), '0');
            return value < 0 ? "-" + padded : padded;
        }
        case 'X':
            // The cast shows negative numbers in two's complement: -1 prints as sixteen F digits.
            return fmt::format("{:0{}X}", std::uint64_t(value), DigitCount(pattern, 0));
        case 'x':
            return fmt::format("{:0{}x}", std::uint64_t(value), DigitCount(pattern, 0));
        default:
            return {};
    }
}

std::string FormatNumber(double value, std::string_view pattern) {
    switch (pattern[0]) {
        case 'F':
        case 'f':
            return fmt::format("{:.{}f}", value, DigitCount(pattern, 2));
        case 'N':
        case 'n':
            return GroupThousands(fmt::format("{:.{}f}", value, DigitCount(pattern, 2)));
        case 'G':
        case 'g':
            if (pattern.size() == 1) return GeneralNumber(value);
            return fmt::format("{:.{}G}", value, std::max(1, DigitCount(pattern, 15)));
        default:
            throw FormatError(fmt::format("format \"{}\" does not fit a number", pattern));
    }
}

std::string FormatValue(const FormatArg& value, std::string_view pattern) {
    // Must come first, because the formatters below read pattern[0].
    if (pattern.empty()) return ValueText(value);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // F, N and G come back empty here and continue as a double, so 1234 with "N0" gives
        // "1,234".
        if (auto text = FormatInteger(*i, pattern); !text.empty()) return text;
        return FormatNumber(double(*i), pattern);
    }
    if (const auto* d = std::get_if<double>(&value)) return FormatNumber(*d, pattern);
    // Texts, flags and absent values ignore the format.
    return ValueText(value);
}

// Reads "{index[,alignment][:format]}" starting after the "{".
Placeholder ReadPlaceholder(std::string_view format, size_t& pos) {
    auto fail = [&] { return FormatError(fmt::format("bad placeholder in \"{}\"", format)); };
    Placeholder p;
    const char* begin = format.data() + pos;
    const char* end = format.data() + format.size();
    // Parsing into an unsigned index accepts neither a sign nor leading spaces, so "{ 0}" and
    // "{-1}" throw.
    auto [afterIndex, ec] = std::from_chars(begin, end, p.index);
    if (ec != std::errc()) throw fail();
    pos += size_t(afterIndex - begin);
    while (pos < format.size() && format[pos] == ' ') ++pos;
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        while (pos < format.size() && format[pos] == ' ') ++pos;
        const char* a = format.data() + pos;
        auto [afterAlign, aec] = std::from_chars(a, end, p.alignment);
        if (aec != std::errc()) throw fail();
        pos += size_t(afterAlign - a);
        while (pos < format.size() && format[pos] == ' ') ++pos;
    }
    if (pos < format.size() && format[pos] == ':') {
        // The pattern ends at the first closing brace and so cannot contain one. It is a view into
        // format and lives only as long as that text.
        const size_t close = format.find('}', pos);
        if (close == std::string_view::npos) throw fail();
        p.pattern = format.substr(pos + 1, close - pos - 1);
        pos = close;
    }
    // Shared end check for the short and long forms; it rejects "{0" and "{0x}" alike.
    if (pos >= format.size() || format[pos] != '}') throw fail();
    ++pos;
    return p;
}

// Pads but never cuts: "abc" becomes "  abc" at 5, "abc  " at -5 and stays whole at 2.
std::string Align(std::string text, int alignment) {
    const size_t width = size_t(std::abs(alignment));
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return alignment < 0 ? text + pad : pad + text;
}

}  // namespace

std::string ValueText(const FormatArg& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return GeneralNumber(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

std::string CompositeFormat(std::string_view format, const FormatArgs& args) {
    std::string out;
    out.reserve(format.size());
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        // With argument 7, "{{{0}}}" reads as a literal brace, a placeholder and another literal
        // brace, giving "{7}".
        const bool doubled = pos + 1 < format.size() && format[pos + 1] == c;
        // ReadPlaceholder consumes a placeholder's own closing brace, so one met here belongs to
        // the literal text and must be doubled.
        if (c == '}') {
            if (!doubled) throw FormatError(fmt::format("lone \"}}\" in \"{}\"", format));
            out += '}';
            pos += 2;
        } else if (c == '{' && doubled) {
            out += '{';
            pos += 2;
        } else if (c == '{') {
            ++pos;
            const Placeholder p = ReadPlaceholder(format, pos);
            if (p.index >= args.size()) {
                throw FormatError(
                    fmt::format("placeholder {{{}}} has no argument in \"{}\"", p.index, format));
            }
            out += Align(FormatValue(args[p.index], p.pattern), p.alignment);
        } else {
            out += c;
            ++pos;
        }
    }
    return out;
}

}  // namespace client
