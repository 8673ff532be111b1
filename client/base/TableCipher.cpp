#include "client/base/TableCipher.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace client {

std::optional<TableCipher> TableCipher::FromKey(std::string_view key, std::string& error) {
    if (key.size() != kKeyLength) {
        error = "the table key must have 16 characters, it has " + std::to_string(key.size());
        return std::nullopt;
    }
    for (const char c : key) {
        if (c < 0x20 || c > 0x7E) {
            error = "the table key must be printable ASCII";
            return std::nullopt;
        }
    }
    return TableCipher(key);
}

TableCipher::TableCipher(std::string_view key) {
    for (std::size_t i = 0; i < kKeyLength; ++i) _key[i] = char16_t(key[i]);
}

std::string TableCipher::Apply(std::string_view text) const {
    // An ASCII unit combined with an ASCII key unit stays ASCII: the common
    // case needs no UTF-16 round trip, only the position count matters.
    std::string out;
    out.reserve(text.size());
    std::size_t unit = 0;
    auto it = text.begin();
    const auto end = text.end();
    while (it != end) {
        const auto byte = static_cast<unsigned char>(*it);
        if (byte < 0x80) {
            out.push_back(char(byte ^ _key[unit % kKeyLength]));
            ++unit;
            ++it;
            continue;
        }
        std::uint32_t cp = 0xFFFD;
        const auto start = it;
        if (utf8::internal::validate_next(it, end, cp) != utf8::internal::UTF8_OK) {
            it = start + 1;
            while (it != end && (static_cast<unsigned char>(*it) & 0xC0) == 0x80) ++it;
            cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            const char16_t high =
                char16_t(0xD800 + ((cp - 0x10000) >> 10)) ^ _key[unit % kKeyLength];
            const char16_t low =
                char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)) ^ _key[(unit + 1) % kKeyLength];
            unit += 2;
            cp = 0x10000 + ((std::uint32_t(high) - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00);
        } else {
            cp = std::uint32_t(char16_t(cp) ^ _key[unit % kKeyLength]);
            ++unit;
        }
        utf8::append(cp, std::back_inserter(out));
    }
    return out;
}

}  // namespace client
