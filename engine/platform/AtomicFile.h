#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that a kill at any moment cannot tear: the bytes go
// to a temporary, which is then renamed over the file. Readers see the old
// content or the new, never a mix. Temporaries live in a directory of their
// own beside the file's directory (same file system), so no name the file's
// directory may hold is ever taken by one.
class AtomicFile {
  public:
    // Creates the parent directory when missing. False with the reason (and
    // the old content untouched) when anything fails, a full disk included.
    // The bytes and the rename are on the disk when it returns, so a power
    // cut also leaves the old content or the new.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // Replaces path by a copy of the file at from, the same way; with
    // durable, synced to the disk like Write.
    static bool Copy(const std::string& from, const std::string& path, std::string& error,
                     bool durable = false);
    // The same, but where the file system allows it path becomes a second
    // name of from's bytes (a hard link), which costs no copy and no space.
    // For files that are replaced whole, never written in place.
    static bool LinkOrCopy(const std::string& from, const std::string& path, std::string& error,
                           bool durable = false);
    // Starts writing the file's bytes to the disk without waiting, so that a
    // later sync (of it, or of the file system's journal) waits less.
    static void StartSync(const std::string& path);
    // The temporary name for path: "DIR/FILE" becomes "PARENT/.DIR.kind/FILE".
    static std::string TemporaryName(const std::string& path, std::string_view kind = "writing");
};

}  // namespace engine
