/*
 * Checks through a table how ResolveUrl combines a base URL with a reference, and that an unusable
 * base gives nullopt.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlTest, ReferencesResolveAgainstTheirBase) {
    const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> cases = {
        {"http://127.0.0.1:81/main?platform=9&zone=1", "selectServerList?zone=1",
         "http://127.0.0.1:81/selectServerList?zone=1"},
        {"http://h/a/b/c", "d?x=1", "http://h/a/b/d?x=1"},
        {"http://h/a/b/c", "../d", "http://h/a/d"},
        {"http://h/a/b/c", "/d", "http://h/d"},
        {"http://h/a", "https://other:8443/x", "https://other:8443/x"},
        {"", "selectServerList?zone=1", std::nullopt},
        {"not a url", "x", std::nullopt},
    };
    // For "../d" on /a/b/c, the last segment c is dropped, ".." then removes b, and /a/d remains.
    for (const auto& [base, reference, expected] : cases) {
        EXPECT_EQ(ResolveUrl(base, reference), expected) << base << " + " << reference;
    }
}

}  // namespace
}  // namespace engine
