#pragma once

#include "client/base/UtilsReach.h"

namespace client {

// Utils' reach into the SDK, the data tables and localization, installed by
// the start-up module for the life of the process.
class UtilsBridge final : public UtilsReach {
  public:
    std::string PlatformID() override;
    std::vector<std::string> MaskWords() override;
    std::string Text(const std::string& id, const FormatArgs& args) override;

    // Installs the one bridge (again after a test removed it).
    static void InstallShared();
};

}  // namespace client
