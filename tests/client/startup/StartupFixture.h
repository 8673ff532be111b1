/*
 * Gives each start-up test its own copy of the process-wide state: console, directories, clock,
 * crash reporter, logs and AppConst. The constructor points these at temporary or fixed values,
 * and the destructor unloads the scenes before it puts the facades back, so clean-up code still
 * runs against the test's own set-up. The helpers write package files, and read back the logs and
 * crash reports that the tested code produced.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/FightLog.h"
#include "client/base/StubTrace.h"
#include "client/sdk/CrashReportHelper.h"
#include "engine/core/Player.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ConsoleCapture.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DesktopCrashReporter.h"
#include "engine/platform/Directories.h"
#include "tests/engine/platform/TempDir.h"

namespace client::testing {

// A package and a data directory in a fresh temporary directory, a fixed
// local clock (2024-03-07 09:05:01), a recording crash reporter, a quiet
// console and the class-wide start-up state back at its initial values.
class StartupFixture : public ::testing::Test {
  protected:
    StartupFixture() {
        engine::Console::SetEcho(false);
        engine::Directories::Set(package, data);
        // This is the same folder that WritePackageFile writes to; the two paths must change
        // together.
        engine::Directories::SetApplicationDataDir(package + "/assets");
        engine::Clock::SetFixedLocal(2024, 3, 7, 9, 5, 1);
        engine::CrashReporter::Install(crashes);
        CrashReportHelper::ConnectLog();  // as Boot does
        Debugger::Close();
        Debugger::debugLevel = 0;
        FightLog::Close();
        AppConst::Reset();
    }
    ~StartupFixture() override {
        player.scenes().UnloadAll();  // clean-ups run while the console is still quiet
        Debugger::Close();
        Debugger::debugLevel = 0;
        FightLog::Close();
        StubTrace::Disable();
        Debugger::SetCrashSink(nullptr);
        engine::CrashReporter::Install(nullptr);
        engine::Clock::Reset();
        engine::Directories::Reset();
        engine::Console::Reset();
    }

    void WritePackageFile(const std::string& relative, const std::string& text) const {
        dir.Write("package/assets/" + relative, text);
    }

    std::vector<std::string> LogFiles() const {
        std::vector<std::string> names;
        // With an error code, a missing Log directory yields no entries instead of an exception,
        // so the result is simply empty.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(data + "/Log", ignored)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order; sorting lets tests compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string ReadFile(const std::string& path) {
        // Binary mode keeps CR LF intact on Windows, which Lines() depends on. A file that cannot
        // be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The lines of a CR LF file, without their endings.
    static std::vector<std::string> Lines(const std::string& path) {
        const std::string text = ReadFile(path);
        std::vector<std::string> lines;
        size_t start = 0;
        // For "a\r\nb\r\n" the ends are found at 1 and 4 and start finishes at 6, the text's size.
        // Without the final CR LF, start would stay at 3 with a size of 4, and the check below
        // fails.
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        EXPECT_EQ(start, text.size()) << "the last line of " << path << " has no CR LF";
        return lines;
    }

    std::vector<std::string> GameLogLines() const { return Lines(Debugger::gameLogPath()); }

    std::vector<std::string> CrashMessages() const {
        std::vector<std::string> messages;
        // Each report must carry the name LogError and an empty stack, so returning the messages
        // loses nothing.
        for (const auto& report : crashes->reports()) {
            EXPECT_EQ(report.name, "LogError");
            EXPECT_EQ(report.stack, "");
            messages.push_back(report.message);
        }
        return messages;
    }

    engine::Player player;  // first: it resets the platform facades
    engine::testing::TempDir dir;
    // Built from dir, so both paths must stay declared after it.
    const std::string package = dir.str() + "/package";
    const std::string data = dir.str() + "/data";
    std::shared_ptr<engine::DesktopCrashReporter> crashes =
        std::make_shared<engine::DesktopCrashReporter>();
    engine::ConsoleCapture console;
};

}  // namespace client::testing
