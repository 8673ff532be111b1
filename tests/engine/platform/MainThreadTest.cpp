/*
 * Hands work to the poster installed last and refuses it when there is none; cancelling a poster
 * that was already replaced changes nothing.
 */
#include "engine/platform/MainThread.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(MainThreadTest, WorkGoesToTheLatestPosterAndIsDroppedWithoutOne) {
    std::string log;
    // Refused work is dropped and not queued: "lost " does not turn up in the final log.
    EXPECT_FALSE(MainThread::Post([&] { log += "lost "; }));

    auto first = MainThread::InstallPoster([&](MainThread::Work w) {
        log += "first:";
        w();
    });
    auto second = MainThread::InstallPoster([&](MainThread::Work w) {
        log += "second:";
        w();
    });
    EXPECT_TRUE(MainThread::Post([&] { log += "a "; }));
    // Ending the replaced poster leaves the later one in place.
    first.Cancel();
    EXPECT_TRUE(MainThread::Post([&] { log += "b "; }));
    second.Cancel();
    EXPECT_FALSE(MainThread::Post([&] { log += "c "; }));

    EXPECT_EQ(log, "second:a second:b ");
}

}  // namespace
}  // namespace engine
