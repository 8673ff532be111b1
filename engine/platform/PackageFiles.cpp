#include "engine/platform/PackageFiles.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kAssetsMarker = "!assets/";

// Compares whole components between slashes, so "a/../b" is refused but "a..b" passes. Taking the
// smaller of find's result and the size turns "not found" into the end, so the last component is
// checked too.
bool HasParentComponent(std::string_view rest) {
    std::size_t start = 0;
    while (start <= rest.size()) {
        const auto end = std::min(rest.find('/', start), rest.size());
        if (rest.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

struct PackageFiles::State {
    std::vector<std::string> requests;
};

LockedState<PackageFiles::State>& PackageFiles::state() {
    static LockedState<State> instance;
    return instance;
}

std::optional<std::string> PackageFiles::Resolve(std::string_view path, std::string* error) {
    const auto marker = path.find(kAssetsMarker);
    if (marker == std::string_view::npos) return std::string(path);
    const auto package = path.substr(0, marker);
    const auto rest = path.substr(marker + kAssetsMarker.size());
    if (HasParentComponent(rest)) {
        if (error) *error = fmt::format("PackageFiles: \"..\" leaves the package: {}", path);
        return std::nullopt;
    }
    // For example, "base.apk!assets/ui/a.png" becomes "base.apk/assets/ui/a.png".
    return fmt::format("{}/assets/{}", package, rest);
}

PackageFiles::Result PackageFiles::Read(std::string_view path) {
    state().With([&](State& s) { s.requests.emplace_back(path); });
    std::string error;
    const auto resolved = Resolve(path, &error);
    if (!resolved) return {std::nullopt, error};

    std::error_code code;
    if (std::filesystem::is_directory(*resolved, code)) {
        return {std::nullopt, fmt::format("PackageFiles: {} is a directory", path)};
    }
    std::ifstream file(*resolved, std::ios::binary);
    if (!file) return {std::nullopt, fmt::format("PackageFiles: cannot open {}", path)};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) return {std::nullopt, fmt::format("PackageFiles: cannot read {}", path)};
    return {std::move(bytes).str(), {}};
}

std::vector<std::string> PackageFiles::requests() {
    return state().Read([](const State& s) { return s.requests; });
}

void PackageFiles::Reset() {
    state().With([](State& s) { s.requests.clear(); });
}

}  // namespace engine
