/*
 * Reads, writes and copies files and scrambles text with the configured table key. Failures show
 * in the return value; a failed package read is also logged as information, a failed write as a
 * warning, and copy or key trouble as an error, while GetDataFromFile stays silent.
 */
#include "client/base/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>
#include <vector>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/TableCipher.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PackageFiles.h"

namespace client {

std::optional<std::string> FileUtil::GetDataFromFile(const std::string& path) {
    std::error_code code;
    // Needed because some platforms let a directory be opened as a stream.
    if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // For an empty file this sets the fail bit on bytes, not on in, so the result is an empty text
    // rather than none.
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
    if (engine::AtomicFile::Write(path, text, error)) return true;
    Debugger::LogWarning("<FileUtil> 写入文件失败：" + path + " (" + error + ")");
    return false;
}

bool FileUtil::IsFileExist(const std::string& path) {
    std::error_code code;
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

bool FileUtil::CopyDir(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code code;
    // A missing source counts as success, with nothing copied and the target not created.
    if (!fs::is_directory(from, code)) return true;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(from, code)) {
        if (entry.is_directory(code)) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file(code)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, so sorting is what makes the copy order
    // repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // Listed before `to` exists, so a target inside the source is not copied into itself.
    fs::create_directories(to, code);
    if (!fs::is_directory(to, code)) {
        Debugger::LogError("<FileUtil> CopyDir 无法创建目录：" + to);
        return false;
    }
    // Resolved form, so the comparison below recognises the target even when it is spelled
    // differently. Copying "a" to an existing "a/b" then skips "b".
    const fs::path target = fs::weakly_canonical(to, code);
    bool ok = true;
    for (const fs::path& file : files) {
        if (!fs::copy_file(file, fs::path(to) / file.filename(),
                           fs::copy_options::overwrite_existing, code)) {
            Debugger::LogError("<FileUtil> CopyDir 复制失败：" + file.string() + " " +
                               code.message());
            ok = false;
        }
    }
    for (const fs::path& folder : folders) {
        // A link back up the tree would copy forever.
        if (fs::is_symlink(folder, code) || fs::weakly_canonical(folder, code) == target) continue;
        // The call stands before "&& ok" so that an earlier failure does not short-circuit the
        // remaining folders.
        ok = CopyDir(folder.string(), (fs::path(to) / folder.filename()).string()) && ok;
    }
    return ok;
}

std::string FileUtil::EncryptTxt(std::string_view text) {
    std::string error;
    // Built from the current key on each call, so a changed key takes effect with the next text.
    const auto cipher = TableCipher::FromKey(AppConst::tableKey, error);
    if (!cipher) {
        Debugger::LogError("<FileUtil> TableKey: " + error);
        return {};
    }
    return cipher->Apply(text);
}

}  // namespace client
