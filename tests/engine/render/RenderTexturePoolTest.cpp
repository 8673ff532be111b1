/*
 * Checks how the pool hands out, takes back and finally drops temporary render textures. Each test
 * builds its own pool, passing the largest side it allows. A texture counts as outstanding from
 * Get until Release, then sits idle for an equal request to pick up, while EndFrame ages the idle
 * ones. Rejected calls are observed through the console, where they show up as error lines.
 */
#include "engine/render/RenderTexturePool.h"

#include <gtest/gtest.h>

#include "engine/platform/Console.h"

namespace engine::test {
namespace {

// Keeps error lines only, in the order written, so a test can match them by index. The vector
// comes before the subscription and so outlives it.
struct Errors {
    std::vector<std::string> lines;
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) lines.push_back(line);
    });
    Errors() { Console::SetEcho(false); }
    ~Errors() { Console::SetEcho(true); }
};

TEST(RenderTexturePoolTest, SharesOnlyExactDescriptionsAndClampsSizes) {
    RenderTexturePool pool(4096);
    // Sides below 1 are raised to 1: both 0 and -3 end as 1, and the texture is filed under the
    // clamped size. That is why the plain 1 by 1 request below finds it again.
    RenderTexture* a = pool.Get({0, -3, 0, RenderTextureFormat::RGBA8});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 1);
    EXPECT_EQ(a->height(), 1);
    pool.Release(a);
    EXPECT_EQ(pool.Get({1, 1, 0, RenderTextureFormat::RGBA8}), a);  // the same description now
    pool.Release(a);

    const RenderTextureDescription base{64, 32, 0, RenderTextureFormat::RGBA8};
    RenderTexture* first = pool.Get(base);
    pool.Release(first);
    // The first texture is idle throughout the loop, so a loose match would return it. Each
    // variant changes one thing: the sides swapped with the same area, the depth bits, or the
    // format.
    for (RenderTextureDescription other :
         {RenderTextureDescription{32, 64, 0, base.format},
          RenderTextureDescription{64, 32, 24, base.format},
          RenderTextureDescription{64, 32, 0, RenderTextureFormat::RGB565}}) {
        RenderTexture* t = pool.Get(other);
        EXPECT_NE(t, first);
        EXPECT_EQ(t->width(), other.width);
        EXPECT_EQ(t->depthBits(), other.depthBits);
        EXPECT_EQ(t->format(), other.format);
        pool.Release(t);
    }
    // The variants did not displace the original. This last Get is not released, which leaves
    // exactly one outstanding.
    EXPECT_EQ(pool.Get(base), first);
    EXPECT_EQ(pool.outstanding(), 1);
}

TEST(RenderTexturePoolTest, BadReleasesAndOversizedRequestsAreErrors) {
    Errors errors;
    RenderTexturePool pool(256);
    RenderTexture* a = pool.Get({8, 8});
    RenderTexture* b = pool.Get({8, 8});
    // The first texture is still held, so an equal request must produce a second one.
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.outstanding(), 2);
    pool.Release(a);
    // The repeated release is reported and leaves the count at 1, because b is still out; counting
    // it would give 0.
    pool.Release(a);
    EXPECT_EQ(pool.outstanding(), 1);
    RenderTexture mine(8, 8);
    pool.Release(&mine);
    EXPECT_EQ(pool.outstanding(), 1);
    EXPECT_EQ(pool.Get({257, 8}), nullptr);
    EXPECT_EQ(pool.Get({8, 257}), nullptr);
    // The limit is inclusive: 256 passes where 257 fails on either side.
    EXPECT_TRUE(pool.Get({256, 256}));
    // Two bad releases and two oversized requests make four lines. ASSERT stops the test before
    // the indexing below if any is absent.
    ASSERT_EQ(errors.lines.size(), 4u);
    EXPECT_NE(errors.lines[0].find("released already"), std::string::npos);
    EXPECT_NE(errors.lines[1].find("not a temporary"), std::string::npos);
    EXPECT_NE(errors.lines[2].find("257 x 8 is above the device's limit of 256"),
              std::string::npos);
}

TEST(RenderTexturePoolTest, EndOfFrameDropsTemporariesUnusedForAFewFrames) {
    RenderTexturePool pool(4096);
    // A window being resized asks for a new size every frame.
    for (int side = 10; side < 30; ++side) {
        pool.Release(pool.Get({side, side, 0, RenderTextureFormat::RGBA8}));
        pool.EndFrame();
    }
    // The twenty sizes from 10 to 29 never repeat, so nothing is reused and only the newest stay.
    // Were keptFrames 3, sides 27, 28 and 29 would remain.
    EXPECT_EQ(pool.size(), RenderTexturePool::keptFrames);

    // One asked for every frame stays the same texture; one held stays too.
    RenderTexture* held = pool.Get({8, 8, 0, RenderTextureFormat::RGBA8});
    RenderTexture* steady = nullptr;
    for (int frame = 0; frame < 10; ++frame) {
        RenderTexture* t = pool.Get({64, 64, 0, RenderTextureFormat::RGBA8});
        if (steady) EXPECT_EQ(t, steady);
        steady = t;
        pool.Release(t);
        pool.EndFrame();
    }
    // Just held and steady are left. The held one went ten frames without being asked for, but a
    // texture that is out does not age away.
    EXPECT_EQ(pool.size(), 2);
    EXPECT_EQ(pool.outstanding(), 1);
    pool.Release(held);
    // Runs keptFrames + 1 times: an idle texture survives keptFrames calls after its last use and
    // goes on the next.
    for (int frame = 0; frame <= RenderTexturePool::keptFrames; ++frame) pool.EndFrame();
    EXPECT_EQ(pool.size(), 0);
}

}  // namespace
}  // namespace engine::test
