// Every client test runs as the host does: with the host's modules installed,
// so machines LuaManager opens see every class.

#include <gtest/gtest.h>

#include "app/Modules.h"

namespace {

class HostModules : public ::testing::Environment {
  public:
    void SetUp() override { app::InstallHostModules(); }
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new HostModules);

}  // namespace
