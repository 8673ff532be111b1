// XRandom against the Java platform's own generator: the references come
// from OpenJDK, compiled and run from tests/fixtures/java at test time.

#include "client/base/XRandom.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/platform/TempDir.h"

namespace client {
namespace {

using Values = std::vector<std::int64_t>;
// (seed, case) -> values, as the generator wrote them.
using References = std::map<std::pair<std::int64_t, std::string>, Values>;

// Compiles and runs the Java program in a temporary directory, then parses its output, where a
// line holds a seed, a case name and that case's values, separated by blanks. A case name must
// therefore contain no blank itself.
References RunJavaGenerator() {
    engine::testing::TempDir dir;
    const std::string source =
        std::string(GC_SOURCE_DIR) + "/tests/fixtures/java/RandomReference.java";
    const std::string out = dir.str() + "/references.txt";
    // Joined with && so that the program runs only after a successful compile and one exit status
    // covers both steps. The quotes keep paths with blanks in one piece.
    const std::string command = "javac -d '" + dir.str() + "' '" + source + "' && java -cp '" +
                                dir.str() + "' RandomReference > '" + out + "'";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error(
            "the Java generator did not run (openjdk-17-jdk-headless, "
            "scripts/setup.sh): " +
            command);
    }
    References references;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::int64_t seed = 0;
        std::string name;
        fields >> seed >> name;
        Values values;
        // Reading stops at the first failed extraction, which is normally the end of the line. A
        // line without values is valid and gives an empty list, as zero-length nextBytes needs.
        for (std::int64_t v = 0; fields >> v;) values.push_back(v);
        references[{seed, name}] = std::move(values);
    }
    return references;
}

// The local static runs the generator once, on first use, and later calls share the result. If the
// run throws, the static stays uninitialised and the next call tries again.
const References& Java() {
    static const References references = RunJavaGenerator();
    return references;
}

constexpr std::int64_t kSeeds[] = {0, 42, -1, INT64_MAX, INT64_MIN};
// The first five are powers of two, which Java's algorithm handles apart from other bounds.
// 0x55555556 is just over two thirds of 2^31, so about one raw draw in three is rejected and drawn
// again, which exercises the retry loop.
constexpr int kBounds[] = {1, 2, 4, 16, 1 << 30, 10, 3, 1000, 0x55555556, INT32_MAX};

// Floating-point results are compared as bit patterns, so there is no tolerance and even 0.0 and
// -0.0 differ.
std::int64_t Bits(double v) {
    return std::bit_cast<std::int64_t>(v);
}
// The 32-bit pattern is widened as a signed number, as Java widens int to long; 1.0f becomes
// 1065353216.
std::int64_t Bits(float v) {
    return std::bit_cast<std::int32_t>(v);
}

// Starts a fresh generator for each series, so a case does not depend on which cases were checked
// before it.
template <class Draw>
Values Series(std::int64_t seed, std::size_t count, Draw draw) {
    XRandom random(seed);
    Values values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(draw(random));
    return values;
}

const Values& Reference(std::int64_t seed, const std::string& name) {
    const auto found = Java().find({seed, name});
    // An unknown name must throw: an empty list in its place would ask for zero draws and the
    // comparison would pass without testing anything.
    if (found == Java().end()) throw std::runtime_error("no reference for " + name);
    return found->second;
}

class XRandomJava : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(XRandomJava, EveryMethodGivesTheJavaSequence) {
    const std::int64_t seed = GetParam();
    const auto check = [seed](const std::string& name, auto draw) {
        // The length of the reference decides how many values are drawn.
        const Values& expected = Reference(seed, name);
        EXPECT_EQ(Series(seed, expected.size(), draw), expected) << name << " seed " << seed;
    };
    check("nextInt", [](XRandom& r) { return r.nextInt(); });
    for (int bound : kBounds) {
        check("nextInt(" + std::to_string(bound) + ")",
              [bound](XRandom& r) { return r.nextInt(bound); });
    }
    check("nextLong", [](XRandom& r) { return r.nextLong(); });
    check("nextBoolean", [](XRandom& r) { return r.nextBoolean() ? 1 : 0; });
    check("nextFloat", [](XRandom& r) { return Bits(r.nextFloat()); });
    check("nextDouble", [](XRandom& r) { return Bits(r.nextDouble()); });
    check("nextGaussian", [](XRandom& r) { return Bits(r.nextGaussian()); });
}

TEST_P(XRandomJava, BytesOfLengthsZeroToNineFromOneGenerator) {
    const std::int64_t seed = GetParam();
    // One generator serves all lengths in rising order, so the order matters. Java's nextBytes
    // takes one int per four bytes begun: length 5 uses two ints and drops three bytes of the
    // second, and length 6 goes on from there.
    XRandom random(seed);
    for (int length = 0; length <= 9; ++length) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        random.nextBytes(bytes);
        EXPECT_EQ(Values(bytes.begin(), bytes.end()),
                  Reference(seed, "nextBytes(" + std::to_string(length) + ")"))
            << "length " << length;
    }
}

TEST_P(XRandomJava, KeptGaussianAndSetSeedForgettingIt) {
    const std::int64_t seed = GetParam();
    XRandom r(seed);
    Values mixed;
    mixed.push_back(r.nextInt());
    mixed.push_back(Bits(r.nextGaussian()));
    mixed.push_back(Bits(r.nextDouble()));
    mixed.push_back(Bits(r.nextGaussian()));
    // Gaussians come in pairs. The first call above made a pair and the second returned its kept
    // half, so this third call makes a new pair and leaves one half kept for setSeed to discard.
    r.nextGaussian();
    EXPECT_TRUE(r.haveNextNextGaussian);
    // Added as unsigned so that INT64_MAX wraps round to INT64_MIN, where a signed addition would
    // overflow.
    r.setSeed(static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + 1));
    EXPECT_FALSE(r.haveNextNextGaussian);
    mixed.push_back(Bits(r.nextGaussian()));
    mixed.push_back(r.nextInt(7));
    mixed.push_back(r.nextLong());
    mixed.push_back(Bits(r.nextFloat()));
    EXPECT_EQ(mixed, Reference(seed, "mixed"));
}

// The polar method takes a logarithm: every value must match to the last bit.
TEST_P(XRandomJava, HundredThousandGaussians) {
    const std::int64_t seed = GetParam();
    // This reference holds two numbers, the count of draws and the hash over all of them, instead
    // of the values themselves.
    const Values& expected = Reference(seed, "gaussianHash");
    ASSERT_EQ(expected.size(), 2u);
    XRandom random(seed);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int64_t i = 0; i < expected[0]; ++i) {
        const auto bits = static_cast<std::uint64_t>(Bits(random.nextGaussian()));
        // Folds in the eight bytes of a value from the lowest up. The multiplication makes the
        // hash depend on the order as well, so a differing bit in any draw shows in the final
        // number.
        for (int k = 0; k < 8; ++k) {
            hash ^= (bits >> (8 * k)) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    }
    EXPECT_EQ(static_cast<std::int64_t>(hash), expected[1]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, XRandomJava, ::testing::ValuesIn(kSeeds));

TEST(XRandom, NonPositiveBoundsAreRefused) {
    XRandom random(1);
    for (int bound : {0, -1, INT32_MIN}) {
        try {
            random.nextInt(bound);
            // Reached only if the call returned instead of throwing.
            ADD_FAILURE() << bound;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "bound must be positive");
        }
    }
}

TEST(XRandom, UnseededGeneratorsDiffer) {
    XRandom a;
    XRandom b;
    EXPECT_NE(a.seed, b.seed);
}

TEST(StrictLog, SpecialValues) {
    EXPECT_EQ(StrictLog(1.0), 0.0);
    EXPECT_TRUE(std::isinf(StrictLog(0.0)) && StrictLog(0.0) < 0);
    EXPECT_TRUE(std::isnan(StrictLog(-1.0)));
    EXPECT_TRUE(std::isinf(StrictLog(INFINITY)));
    EXPECT_NEAR(StrictLog(2.0), 0.6931471805599453, 1e-16);
    // The smallest positive double is 2^-1074, and 1074 times ln 2 is about 744.44.
    EXPECT_NEAR(StrictLog(4.9406564584124654e-324), -744.4400719213812, 1e-12);
}

}  // namespace
}  // namespace client
