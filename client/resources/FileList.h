#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// The content's file list: records "name|md5|size" separated by LF, with no
// carriage return, no empty record and no LF after the last one. Shared by
// the content build (which writes it) and the hot update (which reads it).
class FileList {
  public:
    struct Record {
        std::string name;
        std::string md5;  // 32 lower-case hexadecimal digits
        std::int32_t size = 0;
        bool operator==(const Record&) const = default;
    };

    // None with the reason when the text breaks a rule above or repeats a name.
    static std::optional<std::vector<Record>> Parse(std::string_view text, std::string& error);
    static std::string Write(const std::vector<Record>& records);
};

}  // namespace client
