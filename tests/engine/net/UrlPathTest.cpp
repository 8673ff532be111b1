/*
 * Checks through a table that UrlPath::EncodeSegment turns bytes a path segment cannot hold into
 * upper-case %XX and leaves the others alone.
 */
#include "engine/net/UrlPath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlPathTest, EncodesWhatAPathSegmentCannotHoldOnce) {
    const std::pair<std::string, std::string> cases[] = {
        {"c0001.ab", "c0001.ab"},
        {"a b", "a%20b"},
        {"50%25", "50%2525"},  // its own "%25" arrives as "%25"
        {"q?x#y/z", "q%3Fx%23y%2Fz"},
        {"\xE9t\xC3\xA9", "%E9t%C3%A9"},
        {std::string("n\0l", 3), "n%00l"},
        {"-._~!$&'()*+,;=:@", "-._~!$&'()*+,;=:@"},
        {"", ""},
    };
    // Encoding goes byte by byte, so bytes that are not valid UTF-8 pass through it too.
    for (const auto& [text, encoded] : cases) EXPECT_EQ(UrlPath::EncodeSegment(text), encoded);
}

}  // namespace
}  // namespace engine
