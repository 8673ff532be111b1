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

    static constexpr const char* FILE_NAME = "filelist";  // the bundle file and its text asset

    // None with the reason when the text breaks a rule above, repeats a name
    // or names a file that is not a plain file name: a list is used whole or
    // not at all, and never leads a write outside its directory.
    static std::optional<std::vector<Record>> Parse(std::string_view text, std::string& error);
    static std::string Write(const std::vector<Record>& records);

    // The file list bundle: one text asset "filelist", no prefix.
    static std::vector<std::uint8_t> WriteBundle(const std::vector<Record>& records);
    // Opens the bundle bytes, reads the list and closes the bundle with its
    // assets. Needs a current Player.
    static std::optional<std::vector<Record>> ReadBundle(std::vector<std::uint8_t> bytes,
                                                         std::string& error);

    // Not empty, ".", ".." or absolute, and without "/", "\" or NUL.
    static bool IsPlainName(std::string_view name);
};

}  // namespace client
