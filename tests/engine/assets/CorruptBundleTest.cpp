/*
 * Damages a valid bundle in one place at a time and expects opening to fail with a fitting message
 * and no bundle left behind. Each case starts from the same 52 bytes, patches them through its own
 * function and names a fragment that the error must contain.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Player.h"
#include "tests/engine/assets/AssetTestData.h"

namespace engine::test {
namespace {

// One entry "a" (empty path), payload "xyz". Layout: header 0..23; entry
// name length 24, name 26, path length 27, kind 29, reserved 31, offset 33,
// size 41; payload 49..51.
Bytes OneEntryBundle() {
    AssetBundleWriter w;
    w.Add("a", "", AssetKind::Text, std::string_view("xyz"));
    return w.Write();
}

// Writes the low byte first, so a value of 2 with width 2 becomes 02 00. The range must lie inside
// the buffer, as nothing is resized.
void Put(Bytes& b, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) b[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

struct CorruptCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* errorFragment;
};

class CorruptBundleTest : public ::testing::TestWithParam<CorruptCase> {
  protected:
    Player player;
};

TEST_P(CorruptBundleTest, FailsWithAReasonAndNoBundle) {
    Bytes bytes = OneEntryBundle();
    // The sum is 24 bytes of header, 25 of table and 3 of payload; if it changes, the fixed
    // offsets in the cases no longer hit their fields.
    ASSERT_EQ(bytes.size(), 52u);  // the layout the cases below patch
    GetParam().damage(bytes);
    auto result = AssetBundle::OpenFromMemory(bytes);
    EXPECT_FALSE(result.bundle);
    EXPECT_NE(result.error.find(GetParam().errorFragment), std::string::npos) << result.error;
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// The payload begins at 49, so a size of 4 ends at 53, one past the end. In the last case offset
// plus size wraps round 64 bits to 38, which looks valid unless the check allows for overflow.
const CorruptCase kCases[] = {
    {"Empty", [](Bytes& b) { b.clear(); }, "too short"},
    {"HeaderCut", [](Bytes& b) { b.resize(20); }, "too short"},
    {"BadMagic", [](Bytes& b) { b[0] = 'X'; }, "magic"},
    {"FutureVersion", [](Bytes& b) { Put(b, 4, 2, 2); }, "version"},
    {"UnknownFlags", [](Bytes& b) { Put(b, 6, 1, 2); }, "flags"},
    {"FileCut", [](Bytes& b) { b.pop_back(); }, "truncated"},
    {"AbsurdCount", [](Bytes& b) { Put(b, 8, 0xFFFFFFFF, 4); }, "count"},
    {"CountBelowTable", [](Bytes& b) { Put(b, 8, 0, 4); }, "stray"},
    {"TablePastEnd", [](Bytes& b) { Put(b, 12, 0xFFFFFFF0, 4); }, "table"},
    {"NameRunsOffTable", [](Bytes& b) { Put(b, 24, 500, 2); }, "cut off"},
    {"EmptyName", [](Bytes& b) { Put(b, 24, 0, 2); }, "entry 0"},
    {"OffsetPastEnd", [](Bytes& b) { Put(b, 33, 53, 8); }, "outside"},
    {"OffsetIntoTable", [](Bytes& b) { Put(b, 33, 30, 8); }, "outside"},
    {"SizePastEnd", [](Bytes& b) { Put(b, 41, 4, 8); }, "outside"},
    {"SizeWrapsAround", [](Bytes& b) { Put(b, 41, ~std::uint64_t(0) - 10, 8); }, "outside"},
};

// Makes the test names readable; gtest requires these to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptBundleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BundleOffsetTest, OffsetBeyondTheBytesFails) {
    Player player;
    auto result = AssetBundle::OpenFromMemory(OneEntryBundle(), 1000);
    EXPECT_FALSE(result.bundle);
    EXPECT_NE(result.error.find("past the end"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
