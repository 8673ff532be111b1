/*
 * Replaces files so that a reader of the target finds the old content or the new, not a partly
 * written mix. The content is prepared under a temporary name and then renamed over the target.
 * Write syncs the bytes before the rename and the directory after it; Copy and LinkOrCopy do so
 * when durable is set. Temporary names depend only on target and kind, so callers must not replace
 * one target from two places at once.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
    // Serves the early exits, where the result of closing no longer matters. Write closes the file
    // itself on the normal path to check that result.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool MakeParent(const std::string& path, std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code code;
    // A bare file name has no parent to create, and a directory that already exists is no error.
    if (!parent.empty()) fs::create_directories(parent, code);
    if (!code) return true;
    error = "cannot create " + parent.string() + ": " + code.message();
    return false;
}

// Whether the file (or directory) at path has reached the disk.
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory; they order renames anyway.
    // A file that cannot be synced is another matter: its bytes may be lost.
    const bool synced = ::fsync(fd) == 0 || (errno == EINVAL && (flags & O_DIRECTORY));
    ::close(fd);
    return synced;
}

bool SyncDirectoryOf(const std::string& path, std::string& error) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare name such as a.txt lives in the current directory.
    if (dir.empty()) dir = ".";
    if (SyncPath(dir, O_RDONLY | O_DIRECTORY)) return true;
    error = "cannot sync " + dir + ": " + std::strerror(errno);
    return false;
}

// The temporary renamed over path, or removed; with durable, the bytes are
// synced before and the directory after.
bool RenameOver(const std::string& temporary, const std::string& path, bool durable,
                std::string& error) {
    std::error_code code;
    // Must precede the rename: otherwise a crash could leave the new name on disk without its
    // bytes.
    if (durable && !SyncPath(temporary, O_RDONLY)) {
        error = "cannot sync " + temporary + ": " + std::strerror(errno);
        fs::remove(temporary, code);
        return false;
    }
    fs::rename(temporary, path, code);
    if (code) {
        // The message is built before remove, which overwrites code.
        error = "cannot rename " + temporary + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    // If only the directory sync fails, the result is false although path already holds the new
    // content.
    return !durable || SyncDirectoryOf(path, error);
}

}  // namespace

// Asks Linux to begin writing the file's dirty pages, from offset 0 to the end, without waiting.
// It gives no durability and reports no failure; it only leaves less for a later sync to do.
void AtomicFile::StartSync(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
}

// Places the temporary in a hidden directory beside the target's own, so it does not show up among
// the target's neighbours. With kind tmp, /data/saves/a.bin becomes /data/.saves.tmp/a.bin. A
// target directly under the root has no directory beside it, so the hidden one goes inside the
// root.
std::string AtomicFile::TemporaryName(const std::string& path, std::string_view kind) {
    const fs::path target = fs::absolute(fs::path(path)).lexically_normal();
    const fs::path dir = target.parent_path();
    const std::string own = "." + dir.filename().string() + "." + std::string(kind);
    const fs::path home = dir.has_filename() ? dir.parent_path() / own : dir / own;
    return (home / target.filename()).string();
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    if (!MakeParent(temporary, error)) return false;
    std::error_code code;
    // errno is read before remove, which may change it.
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
        // Buffered bytes reach the file here; a full disk shows at this point.
        if (std::fflush(file.get()) != 0) return fail("cannot write");
        // fsync covers only what has left the stdio buffer, so it has to follow fflush.
        if (::fsync(::fileno(file.get())) != 0) return fail("cannot sync");
        // release comes first so that FileCloser does not close the stream a second time.
        if (std::fclose(file.release()) != 0) return fail("cannot close");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");
    return SyncDirectoryOf(path, error);
}

bool AtomicFile::Copy(const std::string& from, const std::string& path, std::string& error,
                      bool durable) {
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    if (!MakeParent(temporary, error)) return false;
    std::error_code code;
    // Overwriting matters because an interrupted run may have left a temporary of the same name.
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, code)) {
        error = "cannot copy " + from + " to " + temporary + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return RenameOver(temporary, path, durable, error);
}

// After a successful link, from and path name one file: a later write in place through either
// shows in both, while Write on one replaces that name alone.
bool AtomicFile::LinkOrCopy(const std::string& from, const std::string& path, std::string& error,
                            bool durable) {
    std::error_code code;
    // Renaming a name over another of the same file does nothing at all,
    // which would leave the temporary behind.
    if (fs::equivalent(from, path, code)) {
        // The content is already in place, but durable still requires the bytes and the name to
        // reach the disk.
        if (!durable) return true;
        if (!SyncPath(path, O_RDONLY)) {
            error = "cannot sync " + path + ": " + std::strerror(errno);
            return false;
        }
        return SyncDirectoryOf(path, error);
    }
    if (!MakeParent(path, error)) return false;
    const std::string temporary = TemporaryName(path);
    if (!MakeParent(temporary, error)) return false;
    // Creating a link fails if the name exists, so a leftover temporary has to go first.
    fs::remove(temporary, code);
    fs::create_hard_link(from, temporary, code);
    if (code) return Copy(from, path, error, durable);  // another file system, or one without links
    return RenameOver(temporary, path, durable, error);
}

}  // namespace engine
