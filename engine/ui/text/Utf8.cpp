/*
 * Converts between UTF-8 bytes and code points, and counts code points without building a string.
 * Decoding and counting both step through the text with DecodeOne, so they split malformed input
 * the same way and a count can index the decoded string. Neither direction reports errors: what is
 * not a valid character becomes U+FFFD.
 */
#include "engine/ui/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// Continuation bytes have 10 as their top two bits, the range 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Decodes one code point at text[pos]; returns it and sets length to the bytes used.
char32_t DecodeOne(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Set before the first return, so each failure below uses up one byte and decoding resumes at
    // the very next one.
    length = 1;
    if (lead < 0x80u) return lead;

    // minimum is the smallest value that needs count bytes. C0 80 decodes to 0, below 0x80, and is
    // therefore rejected as overlong.
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        count = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        count = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        count = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a character.
        return kReplacement;
    }
    // A sequence cut off by the end fails at its lead: E2 82 alone gives two replacements, one for
    // each byte.
    if (pos + count > text.size()) return kReplacement;
    for (std::size_t i = 1; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) return kReplacement;
        // Each step appends six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kReplacement;
    }
    // Only a fully accepted sequence advances by more than one byte.
    length = count;
    return value;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // An upper bound, since each code point uses at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 1;
        out.push_back(DecodeOne(text, pos, length));
        pos += length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Replaced before the size is chosen, so the replacement takes the three-byte branch.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the top bits give 3, the low six bits 0x29.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::size_t CountCodepoints(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 1;
        // Only length matters here; a replacement counts as one code point.
        DecodeOne(text, pos, length);
        pos += length;
        ++count;
    }
    return count;
}

}  // namespace engine
