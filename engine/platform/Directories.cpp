#include "engine/platform/Directories.h"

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
    std::string packagePath = "package";
    std::string privateDataDir = "userdata";
    std::optional<std::string> applicationDataDir;
};

LockedState<Directories::State>& Directories::state() {
    static LockedState<State> instance;
    return instance;
}

void Directories::Set(std::string packagePath, std::string privateDataDir) {
    state().With([&](State& s) {
        s.packagePath = WithoutTrailingSlash(std::move(packagePath));
        s.privateDataDir = WithoutTrailingSlash(std::move(privateDataDir));
    });
}

void Directories::SetApplicationDataDir(std::string dir) {
    state().With([&](State& s) { s.applicationDataDir = WithoutTrailingSlash(std::move(dir)); });
}

std::string Directories::packagePath() {
    return state().Read([](const State& s) { return s.packagePath; });
}

std::string Directories::packageAssetDir() {
    return packagePath() + "/assets";
}

std::string Directories::privateDataDir() {
    return state().Read([](const State& s) { return s.privateDataDir; });
}

std::string Directories::applicationDataDir() {
    auto dir = state().Read([](const State& s) { return s.applicationDataDir; });
    return dir ? *dir : packageAssetDir();
}

void Directories::Reset() {
    state().With([](State& s) { s = State{}; });
}

}  // namespace engine
