/*
 * Checks that text becomes a number only if all of it is read and the value fits the requested
 * type; otherwise the result is an empty optional, never a partial or wrapped value.
 */
#include "engine/base/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
namespace {

TEST(ParseNumberTest, IntegersMustSpanTheWholeTextAndFitTheType) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int and one more is refused. A leading minus is read but a
    // leading plus is not, and blanks are not skipped.
    const Case cases[] = {
        {"0", 0},
        {"-42", -42},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"12x", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt<int>(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(ParseInt<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    // An unsigned type refuses the sign instead of wrapping to its maximum.
    EXPECT_EQ(ParseInt<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseInt<std::int8_t>("128"), std::nullopt);
}

TEST(ParseNumberTest, DoublesFollowTheFormatAndRefuseLeftovers) {
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble("-2e3"), -2000.0);
    EXPECT_EQ(ParseDouble("1.5 "), std::nullopt);
    EXPECT_EQ(ParseDouble(""), std::nullopt);
    EXPECT_EQ(ParseDouble("1e400"), std::nullopt);  // out of range
    // Fixed notation reads "1" and leaves "e5": not a whole number.
    EXPECT_EQ(ParseDouble("1e5", std::chars_format::fixed), std::nullopt);
    EXPECT_EQ(ParseDouble("3.25", std::chars_format::fixed), 3.25);
}

}  // namespace
}  // namespace engine
