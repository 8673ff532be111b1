#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text layout indexes characters by Unicode code point. Strings arrive as UTF-8;
// each malformed byte decodes to U+FFFD on its own so one bad byte never
// swallows the characters after it.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Number of code points in text, counted the way DecodeUtf8 splits it. Turns a
// byte offset found by a string search into a character index:
// CountCodepoints(text.substr(0, byteOffset)).
std::size_t CountCodepoints(std::string_view text);

}  // namespace engine
