#include "engine/platform/SystemShell.h"

#include "engine/base/LockedState.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

struct ShellState {
    std::vector<std::string> opened;
    std::string clipboard;
};

LockedState<ShellState>& State() {
    static LockedState<ShellState> state;
    return state;
}

// Kept bounded: a script opening URLs in a loop must not grow memory forever.
constexpr std::size_t kMaxRecorded = 256;

}  // namespace

void SystemShell::OpenURL(std::string_view url) {
    Console::Info("OpenURL " + std::string(url));
    State().With([url](ShellState& s) {
        if (s.opened.size() == kMaxRecorded) s.opened.erase(s.opened.begin());
        s.opened.emplace_back(url);
    });
}

std::vector<std::string> SystemShell::openedURLs() {
    return State().Read([](const ShellState& s) { return s.opened; });
}

void SystemShell::SetClipboard(std::string_view text) {
    State().With([text](ShellState& s) { s.clipboard = text; });
}

std::string SystemShell::clipboard() {
    return State().Read([](const ShellState& s) { return s.clipboard; });
}

void SystemShell::Reset() {
    State().With([](ShellState& s) { s = {}; });
}

}  // namespace engine
