/*
 * Keeps the directory paths in one process-wide record behind a mutex. The setters trim what they
 * are given before storing it, and the getters return copies, so a string already handed out does
 * not change when Set runs again. The asset directory is never stored: it is built from the
 * package path at each call.
 */
#include "engine/platform/Directories.h"

#include <mutex>
#include <optional>

namespace engine {

namespace {

// The size check keeps the root: "/" stays "/", while "data//" becomes "data". An empty path stays
// empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

struct Directories::State {
    std::mutex mutex;
    std::string packagePath = "package";
    std::string privateDataDir = "userdata";
    std::optional<std::string> applicationDataDir;
};

Directories::State& Directories::state() {
    static State instance;
    return instance;
}

void Directories::Set(std::string packagePath, std::string privateDataDir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.packagePath = WithoutTrailingSlash(std::move(packagePath));
    s.privateDataDir = WithoutTrailingSlash(std::move(privateDataDir));
}

void Directories::SetApplicationDataDir(std::string dir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.applicationDataDir = WithoutTrailingSlash(std::move(dir));
}

std::string Directories::packagePath() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.packagePath;
}

std::string Directories::packageAssetDir() {
    return packagePath() + "/assets";
}

std::string Directories::privateDataDir() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.privateDataDir;
}

std::string Directories::applicationDataDir() {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.applicationDataDir) return *s.applicationDataDir;
    }
    // Called after the block above has released the lock, since packagePath takes the same
    // non-recursive mutex and would deadlock.
    return packageAssetDir();
}

void Directories::Reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.packagePath = "package";
    s.privateDataDir = "userdata";
    s.applicationDataDir.reset();
}

}  // namespace engine
