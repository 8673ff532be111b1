/*
 * Checks where a Console line goes: to the ConsoleCapture objects alive at that moment and, with
 * echo on, to stdout or stderr. Echo and sinks are static state, so the fixture turns echo off
 * before each test and resets the console afterwards.
 */
#include "engine/platform/Console.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/ConsoleCapture.h"

namespace engine {
namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { Console::SetEcho(false); }
    void TearDown() override { Console::Reset(); }
};

TEST_F(ConsoleTest, CaptureSeesLevelsAndTextsInOrder) {
    ConsoleCapture capture;
    Console::Info("<Boot> start");
    Console::Warning("low memory");
    Console::Error("bundle missing");
    EXPECT_EQ(capture.lines(), (std::vector<ConsoleLine>{{LogLevel::Info, "<Boot> start"},
                                                         {LogLevel::Warning, "low memory"},
                                                         {LogLevel::Error, "bundle missing"}}));
    EXPECT_EQ(capture.texts(LogLevel::Error), std::vector<std::string>{"bundle missing"});
    // Contains matches part of a line, here "Boot" within "<Boot> start".
    EXPECT_TRUE(capture.Contains("Boot"));
}

TEST_F(ConsoleTest, EchoWritesPrefixedLinesToStdoutAndStderr) {
    Console::SetEcho(true);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Console::Info("hello");
    Console::Warning("careful");
    Console::Error("broken");
    // Fetching the text also ends the redirection, so both streams are taken back before a failing
    // check has to print.
    const auto out = ::testing::internal::GetCapturedStdout();
    const auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[I] hello\n");
    EXPECT_EQ(err, "[W] careful\n[E] broken\n");
}

TEST_F(ConsoleTest, SinkEndsWithItsSubscriptionAndWorkersMayLog) {
    ConsoleCapture outer;
    {
        ConsoleCapture inner;
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            // The index is captured by value because the loop variable changes, and then goes
            // away, while the workers still run.
            workers.emplace_back([t] {
                for (int i = 0; i < 100; ++i) Console::Info("worker " + std::to_string(t));
            });
        }
        // All 4 * 100 lines are in only after the joins, and destroying a thread that is still
        // joinable would terminate the program.
        for (auto& worker : workers) worker.join();
        EXPECT_EQ(inner.lines().size(), 400u);
    }
    // The inner capture is gone by now, while the outer one has seen the 400 worker lines and gets
    // this one as number 401.
    Console::Info("after");
    EXPECT_EQ(outer.lines().size(), 401u);
    EXPECT_EQ(outer.lines().back().text, "after");
}

}  // namespace
}  // namespace engine
