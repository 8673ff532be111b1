#include "client/base/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/base/Debugger.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PackageFiles.h"

namespace client {

std::optional<std::string> FileUtil::GetDataFromFile(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::optional<std::string> FileUtil::GetDataFromWWW(const std::string& path) {
    auto result = engine::PackageFiles::Read(path);
    if (!result.bytes) {
        Debugger::Log("GetDataFromWWW www.error: " + result.error);
        return std::nullopt;
    }
    return std::move(result.bytes);
}

bool FileUtil::WriteFile(const std::string& path, std::string_view text) {
    std::string error;
    return engine::AtomicFile::Write(path, text, error);
}

bool FileUtil::IsFileExist(const std::string& path) {
    std::error_code code;
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

}  // namespace client
