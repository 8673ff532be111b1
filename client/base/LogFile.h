#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace client {

// An open log file named after the moment it was created. Lines are UTF-8
// without a byte-order mark, end with CR LF and are flushed one by one.
class LogFile {
  public:
    // "2024_03_07-09_05_01" + suffix.
    static std::string NameFor(const engine::LocalDateTime& at, std::string_view suffix);

    // Creates dir when missing and opens dir + "/" + the name for now,
    // replacing a file of that name. None (with the reason) when it cannot.
    static std::unique_ptr<LogFile> Create(const std::string& dir, std::string_view suffix,
                                           std::string& error);

    void WriteLine(std::string_view text);
    const std::string& path() const { return _path; }

  private:
    LogFile(std::string path, std::ofstream out) : _path(std::move(path)), _out(std::move(out)) {}

    std::string _path;
    std::ofstream _out;
};

}  // namespace client
