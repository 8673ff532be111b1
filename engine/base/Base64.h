#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 with the standard alphabet and "=" padding (RFC 4648).
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // None for text that is not Base64: a character outside the alphabet, a
    // length that is not a multiple of four, or padding in the wrong place.
    // Whitespace is not allowed, so nothing is half-decoded.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
