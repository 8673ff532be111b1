/*
 * Checks that opened URLs are logged and kept in a bounded list, and that the clipboard text
 * survives a round trip until Reset clears both.
 */
#include "engine/platform/SystemShell.h"

#include <gtest/gtest.h>

#include "engine/platform/Console.h"
#include "engine/platform/ConsoleCapture.h"

namespace engine {
namespace {

TEST(SystemShellTest, UrlsAreLoggedAndRecordedWithinABound) {
    Console::SetEcho(false);
    ConsoleCapture console;
    SystemShell::Reset();
    SystemShell::OpenURL("https://example.com/x");
    EXPECT_EQ(console.texts(LogLevel::Info),
              (std::vector<std::string>{"OpenURL https://example.com/x"}));
    for (int i = 0; i < 300; ++i) SystemShell::OpenURL("u" + std::to_string(i));
    // 301 URLs were opened and 256 are kept, with the newest last.
    const auto opened = SystemShell::openedURLs();
    EXPECT_EQ(opened.size(), 256u);
    EXPECT_EQ(opened.back(), "u299");
    SystemShell::SetClipboard("剪贴板");
    EXPECT_EQ(SystemShell::clipboard(), "剪贴板");
    SystemShell::Reset();
    EXPECT_TRUE(SystemShell::openedURLs().empty());
    EXPECT_EQ(SystemShell::clipboard(), "");
    Console::Reset();
}

}  // namespace
}  // namespace engine
