#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Text encodings. Texts are UTF-8 outside and UTF-16 where rules count text
// units; malformed UTF-8 and unpaired surrogates become U+FFFD.
class StringUtil {
  public:
    static std::vector<std::uint8_t> StringToByte(std::string_view text);
    static std::string ByteToString(const std::vector<std::uint8_t>& bytes);
    static std::string ConvertToUtf8(std::string_view text);

    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
    // How many 16-bit units the text has in UTF-16.
    static std::size_t Utf16Length(std::string_view text);
};

}  // namespace client
