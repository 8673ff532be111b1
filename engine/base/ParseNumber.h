#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace engine {

// The number a whole string spells, in std::from_chars' syntax: no blanks and
// no '+'. None for empty text, text left over, or a value T cannot hold.
template <std::integral T>
std::optional<T> ParseInt(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The same for a double; format as std::from_chars takes it.
inline std::optional<double> ParseDouble(std::string_view text,
                                         std::chars_format format = std::chars_format::general) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
