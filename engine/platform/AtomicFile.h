#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that a kill at any moment cannot tear: the bytes go
// to a temporary name beside the file, which is then renamed over it. Readers
// see the old content or the new, never a mix.
class AtomicFile {
  public:
    // Creates the parent directory when missing. False with the reason (and
    // the old content untouched) when anything fails, a full disk included.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // Replaces path by a copy of the file at from, the same way.
    static bool Copy(const std::string& from, const std::string& path, std::string& error);
    // The temporary name Write uses for path.
    static std::string TemporaryName(const std::string& path);
};

}  // namespace engine
