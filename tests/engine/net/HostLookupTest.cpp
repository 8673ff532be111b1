/*
 * Checks how a host is cut out of a URL and when its address becomes available. HostOf works on
 * the text alone, while Start gives a lookup whose Wait takes the longest time to wait.
 */
#include "engine/net/HostLookup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(HostLookupTest, HostOfAUrl) {
    struct Case {
        const char* url;
        std::optional<std::string> host;
    };
    // Port, user name, query and the brackets of an IPv6 address are not part of the host, and an
    // empty host counts as none.
    const Case cases[] = {
        {"http://127.0.0.1:8080/main?platform=1", "127.0.0.1"},
        {"https://cdn.example.com/demo/4/", "cdn.example.com"},
        {"http://user@host:1", "host"},
        {"http://[::1]:80/x", "::1"},
        {"http://host?x=1", "host"},
        {"?platform=9999&zone=1", std::nullopt},
        {"http:///path", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HostLookup::HostOf(c.url), c.host) << c.url;
}

TEST(HostLookupTest, NumericHostsAnswerAtOnceAndNamesOnTheirOwnThread) {
    // A zero wait leaves no time for another thread, so the answer must already be there.
    const auto numeric = HostLookup::Start("http://127.0.0.1:1/x")->Wait(0ms);
    EXPECT_TRUE(numeric.done);
    EXPECT_EQ(numeric.address, "127.0.0.1");
    EXPECT_FALSE(numeric.error);

    const auto named = HostLookup::Start("http://localhost/")->Wait(5s);
    ASSERT_TRUE(named.done);
    // The system may resolve localhost to either address family.
    EXPECT_TRUE(named.address == "127.0.0.1" || named.address == "::1") << named.address;

    const auto none = HostLookup::Start("?platform=1")->Wait(0ms);
    EXPECT_TRUE(none.done);
    EXPECT_EQ(none.address, "");
    ASSERT_TRUE(none.error);
    EXPECT_NE(none.error->find("no host"), std::string::npos);
}

}  // namespace
}  // namespace engine
