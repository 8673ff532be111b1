#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The system's URL opener and clipboard. The desktop stands in for both: an
// opened URL is logged and recorded, never handed to a browser, and the
// clipboard lives in the process, so tests read back what the client did.
class SystemShell {
  public:
    static void OpenURL(std::string_view url);
    // Every URL opened since the last Reset, oldest first.
    static std::vector<std::string> openedURLs();

    static void SetClipboard(std::string_view text);
    static std::string clipboard();

    static void Reset();
};

}  // namespace engine
