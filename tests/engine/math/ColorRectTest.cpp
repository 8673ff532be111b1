/*
 * Pins down the arithmetic of the colour and rectangle types. The colour tests cover conversion
 * between float channels and bytes, where rounding and clamping matter, and then blending. The
 * rectangle tests cover how edges, centre and size follow one another, and which borders count as
 * inside.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(ColorTest, ToColor32RoundsAndClamps) {
    struct Case {
        Color color;
        Color32 expected;
    };
    const Case cases[] = {
        {Color::white, {255, 255, 255, 255}},
        {Color::clear, {0, 0, 0, 0}},
        {{0.5f, 0.25f, 0.75f, 1.0f}, {128, 64, 191, 255}},
        {{1.5f, -0.5f, 0.002f, 0.998f}, {255, 0, 1, 254}},
    };
    for (const Case& c : cases) {
        const Color32 actual = c.color;
        EXPECT_EQ(actual, c.expected) << c.color.r << "," << c.color.g << "," << c.color.b;
    }
}

TEST(ColorTest, Color32RoundTripsThroughColor) {
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original{byte, byte, byte, byte};
        const Color widened = original;
        ASSERT_EQ(Color32(widened), original) << value;
    }
}

TEST(ColorTest, LerpAndOperators) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor is clamped to 1, so 3 stops at white.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
    EXPECT_EQ(Color::red * Color::gray, Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(RectTest, EdgesAndSetters) {
    Rect rect = Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f);
    EXPECT_EQ(rect, Rect(1.0f, 2.0f, 4.0f, 6.0f));
    EXPECT_EQ(rect.center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(rect.max(), Vector2(5.0f, 8.0f));

    // Moving the left edge from 1 to 0 has to widen the rectangle from 4 to 5. Centring it on the
    // origin then keeps the 5 by 6 size and puts the corner at (-2.5, -3).
    rect.SetXMin(0.0f);  // right edge stays
    EXPECT_EQ(rect.xMax(), 5.0f);
    EXPECT_EQ(rect.width, 5.0f);
    rect.SetCenter({0.0f, 0.0f});
    EXPECT_EQ(rect, Rect(-2.5f, -3.0f, 5.0f, 6.0f));
}

// The minimum edges belong to the rectangle and the maximum edges do not, so a point on the border
// of two adjoining rectangles falls in one of them.
TEST(RectTest, ContainsIsHalfOpen) {
    const Rect rect{0.0f, 0.0f, 10.0f, 10.0f};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, true},   {{5.0f, 5.0f}, true},   {{10.0f, 5.0f}, false},
        {{5.0f, 10.0f}, false}, {{-0.1f, 5.0f}, false}, {{9.99f, 9.99f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect rect{0.0f, 0.0f, 10.0f, 10.0f};
    EXPECT_TRUE(rect.Overlaps({5.0f, 5.0f, 10.0f, 10.0f}));
    EXPECT_TRUE(rect.Overlaps({2.0f, 2.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(rect.Overlaps({10.0f, 0.0f, 5.0f, 5.0f}));  // touching
    EXPECT_FALSE(rect.Overlaps({-5.0f, 20.0f, 5.0f, 5.0f}));
}

}  // namespace
}  // namespace engine
