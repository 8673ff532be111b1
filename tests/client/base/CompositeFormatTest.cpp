#include "client/base/CompositeFormat.h"

#include <gtest/gtest.h>

namespace client {
namespace {

struct FormatCase {
    std::string format;
    FormatArgs args;
    std::string expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTest, Fills) {
    EXPECT_EQ(CompositeFormat(GetParam().format, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatTest,
    ::testing::Values(
        FormatCase{"plain", {}, "plain"}, FormatCase{"{{0}} {0}", {std::int64_t{1}}, "{0} 1"},
        FormatCase{"{1}{0}{1}", {std::string("a"), std::string("b")}, "bab"},
        FormatCase{"{0:D4}_{1:D2}", {std::int64_t{7}, std::int64_t{3}}, "0007_03"},
        FormatCase{"{0:D3}", {std::int64_t{-5}}, "-005"},
        FormatCase{"{0:X}|{0:x4}", {std::int64_t{255}}, "FF|00ff"},
        FormatCase{"{0:F2}|{0:N1}", {1234.567}, "1234.57|1,234.6"},
        FormatCase{"[{0,4}][{0,-4}]", {std::int64_t{7}}, "[   7][7   ]"},
        FormatCase{"{0} {1} {2}", {true, std::monostate{}, std::string("中")}, "True  中"},
        FormatCase{
            "{0}|{1}|{2}|{3}", {1234.5678, 0.1 + 0.2, 1e20, 1e-5}, "1234.5678|0.3|1E+20|1E-05"},
        FormatCase{"{0:F}", {std::int64_t{2}}, "2.00"}));

TEST(CompositeFormatErrors, FormatsThatDoNotFitTheirArgumentsThrow) {
    for (const std::string format : {"{1}", "{0", "0}", "{x}", "{0:Q}", "{}", "{0:D}x{1}"}) {
        EXPECT_THROW(CompositeFormat(format, {std::int64_t{1}}), FormatError) << format;
    }
    EXPECT_THROW(CompositeFormat("{0:D2}", {1.5}), FormatError);
}

}  // namespace
}  // namespace client
