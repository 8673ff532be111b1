#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool MakeParent(const std::string& path, std::string& error) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code code;
    if (!parent.empty()) std::filesystem::create_directories(parent, code);
    if (!code) return true;
    error = "cannot create " + parent.string() + ": " + code.message();
    return false;
}

// The temporary renamed over path, or removed.
bool RenameOver(const std::string& temporary, const std::string& path, std::string& error) {
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (!code) return true;
    error = "cannot rename " + temporary + ": " + code.message();
    std::filesystem::remove(temporary, code);
    return false;
}

}  // namespace

std::string AtomicFile::TemporaryName(const std::string& path) {
    return path + ".writing";
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    namespace fs = std::filesystem;
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    std::error_code code;
    auto fail = [&](const std::string& what) {
        error = what + " " + temporary + ": " + std::strerror(errno);
        fs::remove(temporary, code);
        return false;
    };
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
        if (!file) return fail("cannot open");
        if (!bytes.empty() &&
            std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
            return fail("cannot write");
        }
        // Buffered bytes reach the disk here; a full disk shows at this point.
        if (std::fflush(file.get()) != 0) return fail("cannot write");
        if (std::fclose(file.release()) != 0) return fail("cannot close");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");
    return true;
}

bool AtomicFile::Copy(const std::string& from, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    std::error_code code;
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, code)) {
        error = "cannot copy " + from + " to " + temporary + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return RenameOver(temporary, path, error);
}

bool AtomicFile::LinkOrCopy(const std::string& from, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    // Renaming a name over another of the same file does nothing at all,
    // which would leave the temporary behind.
    if (fs::equivalent(from, path, code)) return true;
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    fs::remove(temporary, code);
    fs::create_hard_link(from, temporary, code);
    if (code) return Copy(from, path, error);  // another file system, or one without links
    return RenameOver(temporary, path, error);
}

}  // namespace engine
