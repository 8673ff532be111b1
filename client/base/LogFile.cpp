#include "client/base/LogFile.h"

#include <filesystem>

#include "client/base/CompositeFormat.h"

namespace client {

std::string LogFile::NameFor(const engine::LocalDateTime& at, std::string_view suffix) {
    const FormatArgs parts{std::int64_t{at.year}, std::int64_t{at.month},  std::int64_t{at.day},
                           std::int64_t{at.hour}, std::int64_t{at.minute}, std::int64_t{at.second}};
    return CompositeFormat("{0:D4}_{1:D2}_{2:D2}-{3:D2}_{4:D2}_{5:D2}", parts) +
           std::string(suffix);
}

std::unique_ptr<LogFile> LogFile::Create(const std::string& dir, std::string_view suffix,
                                         std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = "cannot create " + dir + ": " + code.message();
        return nullptr;
    }
    std::string path = dir + "/" + NameFor(engine::Clock::Now(), suffix);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path;
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(std::move(path), std::move(out)));
}

void LogFile::WriteLine(std::string_view text) {
    _out << text << "\r\n";
    _out.flush();
}

}  // namespace client
