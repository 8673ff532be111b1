#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

// File helpers for the configuration and table readers and the scripts.
class FileUtil {
  public:
    // The whole file; none when it does not exist or cannot be read.
    static std::optional<std::string> GetDataFromFile(const std::string& path);
    // Through the platform's package file request; a failure is logged as
    // "GetDataFromWWW www.error: " + the reason and answered with none.
    static std::optional<std::string> GetDataFromWWW(const std::string& path);
    // Creates the directory when missing; replaces the file with the text
    // through a temporary name, so a kill leaves the old or the new file
    // (UTF-8, no byte-order mark). False when it could not be written.
    static bool WriteFile(const std::string& path, std::string_view text);
    static bool IsFileExist(const std::string& path);
};

}  // namespace client
