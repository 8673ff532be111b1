#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/LockedState.h"

namespace engine {

// The platform's request for files packed inside the application package.
// On the desktop it is a plain file read. "<package>!assets/<rest>" names
// <package>/assets/<rest>; any other path is read as it is.
class PackageFiles {
  public:
    struct Result {
        std::optional<std::string> bytes;
        std::string error;  // empty when bytes were read
    };

    static Result Read(std::string_view path);

    // The file-system path a request names, or none with the reason: a ".."
    // component after "!assets/" would leave the package and is refused.
    static std::optional<std::string> Resolve(std::string_view path, std::string* error = nullptr);

    // Every path asked for since the last Reset, in order; tests check what the
    // client requested.
    static std::vector<std::string> requests();
    static void Reset();

  private:
    struct State;
    static LockedState<State>& state();
};

}  // namespace engine
