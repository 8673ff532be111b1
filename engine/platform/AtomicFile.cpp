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

}  // namespace

std::string AtomicFile::TemporaryName(const std::string& path) {
    return path + ".writing";
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, code);
    if (code) {
        error = "cannot create " + parent.string() + ": " + code.message();
        return false;
    }
    const std::string temporary = TemporaryName(path);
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
    std::error_code code;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, code);
    if (code) {
        error = "cannot create " + parent.string() + ": " + code.message();
        return false;
    }
    const std::string temporary = TemporaryName(path);
    std::error_code ignored;
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, code)) {
        error = "cannot copy " + from + " to " + temporary + ": " + code.message();
        fs::remove(temporary, ignored);
        return false;
    }
    fs::rename(temporary, path, code);
    if (code) {
        error = "cannot rename " + temporary + ": " + code.message();
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace engine
