/*
 * Converts between raw bytes and Base64 text by passing groups of 24 bits through one integer.
 * Encode cuts three bytes into four 6-bit digits, and Decode reverses that with a lookup table
 * derived from the same alphabet string, so the two directions cannot disagree. Empty input gives
 * an empty result both ways.
 */
#include "engine/base/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, with -1 for every other byte. The index goes through unsigned char
// because a plain char may be negative.
constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}

constexpr auto kValues = MakeValues();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Shifts even when the input has run out, so the bytes present stay at the top of the
            // 24 bits.
            group <<= 8;
            if (k < n) group |= static_cast<unsigned char>(bytes[i + k]);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 digits and the rest is padding. "M" is 77, which gives the digits
            // 19 and 16, and so "TQ==".
            out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding shifts the group as well, which keeps the earlier digits in their places.
            group <<= 6;
            if (c == '=') {
                // Only the last one or two characters of the last group.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                continue;
            }
            // A digit after padding is refused, as in "TQ=A".
            if (padding > 0) return std::nullopt;
            const std::int8_t value = kValues[static_cast<unsigned char>(c)];
            if (value < 0) return std::nullopt;
            group |= static_cast<std::uint32_t>(value);
        }
        // Each padding character drops one byte from the end: "TQ==" yields the single byte 77.
        out += static_cast<char>(group >> 16);
        if (padding < 2) out += static_cast<char>(group >> 8 & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

}  // namespace engine
