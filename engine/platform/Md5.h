#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// MD5 (RFC 1321) digests as 32 lower-case hexadecimal digits.
class Md5 {
  public:
    static std::string OfBytes(std::string_view bytes);
    // None when the file cannot be read.
    static std::optional<std::string> OfFile(const std::string& path);
};

}  // namespace engine
