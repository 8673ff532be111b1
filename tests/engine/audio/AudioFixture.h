#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/platform/Console.h"
#include "tests/engine/platform/TempDir.h"

namespace engine::testing {

// A temporary directory and the warnings logged while a test of the audio
// layer runs, the console quiet.
class AudioFixture : public ::testing::Test {
  protected:
    TempDir dir;
    std::vector<std::string> warnings;
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });

    void SetUp() override { Console::SetEcho(false); }
    void TearDown() override { Console::Reset(); }
    std::string Path(const std::string& name) const { return dir.str() + "/" + name; }
};

}  // namespace engine::testing
