#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

// Midpoints of the standard curves, worked out by hand from their equations.
const EaseCase kCases[] = {
    {Ease::Unset, "Unset", 0.75f},  // the default, OutQuad
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    // Period 0.3: at the midpoint the sine sits at 0.5 under an envelope of 1/32.
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    // Overshoot 1.70158: 0.25 * (2.70158 * 0.5 - 1.70158).
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
    // Five half-waves: at 0.5 the wave is halfway up its third.
    {Ease::Flash, "Flash", 0.5f},
    {Ease::InFlash, "InFlash", 0.75f},
    {Ease::OutFlash, "OutFlash", 0.25f},
    {Ease::InOutFlash, "InOutFlash", 0.5f},
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, EndsAreExactAndMidpointMatches) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseFunctions::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseFunctions::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
}

// The exact ends must not hide a curve that jumps just inside them. The
// circular curves are vertical at one end, hence the tiny step.
TEST_P(EaseTableTest, CurveIsContinuousIntoItsEnds) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1.0f - 1e-6f), 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, EaseTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, TableCoversEveryCodeInOrder) {
    ASSERT_EQ(std::size(kCases), 36u);
    for (int code = 0; code < 36; ++code) EXPECT_EQ(int(kCases[code].ease), code);
}

TEST(EaseTest, CodesFromScriptsOutsideTheRangeMeanTheDefault) {
    EXPECT_EQ(EaseFunctions::FromCode(10), Ease::InOutCubic);
    EXPECT_EQ(EaseFunctions::FromCode(35), Ease::InOutFlash);
    EXPECT_EQ(EaseFunctions::FromCode(36), Ease::Unset);
    EXPECT_EQ(EaseFunctions::FromCode(-1), Ease::Unset);
}

TEST(EaseTest, FlashBlinksBetweenTheEnds) {
    // Peaks at the end of each odd half-wave, troughs at each even one.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.2f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.4f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.6f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.8f), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
