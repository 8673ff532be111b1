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
    // Nothing when `from` is not a directory; otherwise `to` is created and
    // every file copied into it (replacing), then every subdirectory, in
    // name order. False when a file or directory could not be written (it
    // goes on with the rest and logs each failure).
    static bool CopyDir(const std::string& from, const std::string& to);
    // The table scrambling with the "TableKey" setting; its own inverse. An
    // unusable key is logged and gives the empty text.
    static std::string EncryptTxt(std::string_view text);
    static std::string DecryptTxt(std::string_view text) { return EncryptTxt(text); }
};

}  // namespace client
