#pragma once

#include <string>

#include "engine/base/LockedState.h"

namespace engine {

// The run's three platform directories, set once by the host before the
// client starts. Paths are kept without a trailing slash.
class Directories {
  public:
    // The application data directory follows the package asset directory
    // unless it was set on its own.
    static void Set(std::string packagePath, std::string privateDataDir);
    static void SetApplicationDataDir(std::string dir);

    // The installed package (read-only content).
    static std::string packagePath();
    // packagePath + "/assets": files packed with the application.
    static std::string packageAssetDir();
    // Writable, survives updates of the application.
    static std::string privateDataDir();
    static std::string applicationDataDir();

    // "package" and "userdata", relative to the working directory.
    static void Reset();

  private:
    struct State;
    static LockedState<State>& state();
};

}  // namespace engine
