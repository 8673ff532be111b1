#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"

namespace engine::test {
namespace {

// The renderer uploads only when the version moves, so every real change of
// pixels must move it and a refused one must not.
TEST(TexturePixelsTest, VersionMovesWithEveryAcceptedChange) {
    Texture2D t("frame", 2, 1);
    const std::vector<Color32> red(2, Color32(255, 0, 0, 255));
    const std::vector<Color32> blue(2, Color32(0, 0, 255, 255));

    auto v = t.pixelsVersion();
    ASSERT_TRUE(t.SetPixels(red));
    EXPECT_GT(t.pixelsVersion(), v);

    v = t.pixelsVersion();
    const auto old = t.ExchangePixels(blue);
    EXPECT_EQ(old, red);
    EXPECT_EQ(t.pixels(), blue);
    EXPECT_GT(t.pixelsVersion(), v);

    v = t.pixelsVersion();
    const std::vector<Color32> wrongCount(3);
    EXPECT_EQ(t.ExchangePixels(wrongCount).size(), 3u);  // handed back untouched
    EXPECT_FALSE(t.SetPixels(wrongCount));
    EXPECT_EQ(t.pixelsVersion(), v);
    EXPECT_EQ(t.pixels(), blue);
}

}  // namespace
}  // namespace engine::test
