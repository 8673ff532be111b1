/*
 * Plays two motion components on an object under a simulated clock and reads its offset from a
 * fixed home position frame by frame. A test sets the component's fields or arguments first, calls
 * Play, then steps the player and samples between frames. The elastic tests measure swings and
 * their envelope, the shake tests count jumps and check their bounds. Every test ends by expecting
 * the object exactly at home again, whether the motion ran out or was stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "client/behaviours/Elastic.h"
#include "client/behaviours/Shake.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"

namespace client::testing {
namespace {

// Not the origin, so that a component which wrote its offset as the position itself would be
// noticed.
const engine::Vector3 kHome{1, 2, 3};

class MotionTest : public ::testing::Test {
  protected:
    // 1/64 has an exact binary form, so adding up frame times brings in no rounding error.
    explicit MotionTest(double frameTime = 1.0 / 64)
        : player(engine::PlayerOptions{engine::ClockMode::Simulated, frameTime, 0.02}) {
        object = engine::SceneObject::Create("moved");
        object->node()->SetLocalPosition(kHome);
    }
    engine::Vector3 offset() const { return object->node()->localPosition() - kHome; }

    engine::Player player;
    engine::SceneObject* object = nullptr;
};

class ElasticTest : public MotionTest {
  protected:
    ElasticTest() {
        elastic = object->AddComponent<Elastic>();
        elastic->direction = {2, 0, 0};  // normalised when used
    }
    // The largest |x| offset in each swing of the given length, over count swings.
    std::vector<float> Peaks(float swing, int count) {
        std::vector<float> peaks(count, 0);
        float t = 0;
        // Runs for count seconds, longer than count swings when a swing is under a second. The
        // extra samples fall into the last slot: with four swings of 0.25 s, slot 3 takes
        // everything from 0.75 s to 4 s, and the resting offset of zero cannot raise its peak.
        for (int i = 0; i < count * 64; ++i) {
            const int k = std::min(int(t / swing), count - 1);
            peaks[k] = std::max(peaks[k], std::abs(offset().x));
            player.Frame();
            t += 1.0f / 64;
        }
        return peaks;
    }
    Elastic* elastic = nullptr;
};

TEST_F(ElasticTest, EightFullSwingsThenBackHome) {
    elastic->decayStartTime = 1;  // no decay
    elastic->Play();
    int ups = 0;  // positive lobes, each after a negative one
    // Two thresholds make a lobe count once however many frames it spans: after a count, x must
    // fall below -0.5 before the next one.
    bool armed = true;
    // The frame limit ends the loop even if the task never does; the check after it then fails.
    for (int i = 0; i < 70 && elastic->_task.running(); ++i) {
        const float x = offset().x;
        EXPECT_LE(std::abs(x), 1 + 1e-5f);
        EXPECT_FLOAT_EQ(offset().y, 0);
        if (armed && x > 0.5f) {
            ++ups;
            armed = false;
        }
        if (x < -0.5f) armed = true;
        player.Frame();
    }
    EXPECT_EQ(ups, 8);
    EXPECT_FALSE(elastic->_task.running());
    EXPECT_EQ(object->node()->localPosition(), kHome);
}

TEST_F(ElasticTest, RangeFallsLinearlyFromTheDecayStart) {
    elastic->decayStartTime = 0.5f;
    elastic->times = 4;  // swings of 0.25 s
    elastic->Play();
    const std::vector<float> peaks = Peaks(0.25f, 4);
    EXPECT_NEAR(peaks[0], 1, 1e-3f);
    EXPECT_NEAR(peaks[1], 1, 1e-3f);
    // A quarter into each later swing the envelope is 1 - (t - 0.5) / 0.5.
    EXPECT_NEAR(peaks[2], 1 - (0.5f + 0.0625f - 0.5f) / 0.5f, 0.05f);
    // The formulas give 0.875 for the third swing and 0.375 for the fourth. The tolerance is wider
    // here because a falling envelope puts the true peak slightly before the quarter.
    EXPECT_NEAR(peaks[3], 1 - (0.75f + 0.0625f - 0.5f) / 0.5f, 0.05f);
    EXPECT_EQ(object->node()->localPosition(), kHome);
}

TEST_F(ElasticTest, EndlessWithoutDurationUntilStopped) {
    elastic->duration = 0;
    elastic->times = 0.5f;  // one swing per half second
    elastic->decayStartTime = 0.2f;
    elastic->Play();
    // Play itself clears the 0.2 set above when there is no duration to decay over.
    EXPECT_FLOAT_EQ(elastic->decayStartTime, 0);
    const std::vector<float> peaks = Peaks(0.5f, 6);
    for (float p : peaks) EXPECT_NEAR(p, 1, 1e-3f);  // never decays
    EXPECT_TRUE(elastic->_task.running());
    // No frame runs between Stop and the checks, so the return home has to happen inside the call.
    elastic->Stop();
    EXPECT_FALSE(elastic->_task.running());
    EXPECT_EQ(object->node()->localPosition(), kHome);
}

class ShakeTest : public MotionTest {
  protected:
    ShakeTest() : MotionTest(0.01) { shake = object->AddComponent<Shake>(); }
    Shake* shake = nullptr;
};

TEST_F(ShakeTest, JumpsAtItsRateWithinItsStrengthAndReturns) {
    shake->Play(5, 0.05f, 1);
    std::set<std::pair<float, float>> seen;
    int jumps = 0;
    engine::Vector3 last = offset();
    for (int i = 0; i < 150; ++i) {
        const engine::Vector3 now = offset();
        EXPECT_LE(std::abs(now.x), 5);
        EXPECT_LE(std::abs(now.y), 5);
        EXPECT_FLOAT_EQ(now.z, 0);
        if (!(now == last)) ++jumps;
        // At the first sample last equals now, so a jump already made inside Play would go
        // uncounted without this line.
        if (i == 0 && !(now == engine::Vector3::zero)) ++jumps;
        last = now;
        player.Frame();
    }
    // One second at a jump every 0.05 s makes about 20 changes, and the return home is one more;
    // the range leaves room for rounding at either end.
    EXPECT_GE(jumps, 19);
    EXPECT_LE(jumps, 22);
    EXPECT_EQ(object->node()->localPosition(), kHome);
    EXPECT_EQ(shake->runningTaskCount(), 0u);
}

TEST_F(ShakeTest, WithoutTimeItRunsUntilStopped) {
    shake->shakeTime = 0;
    shake->Play();
    player.RunFrames(300);
    EXPECT_EQ(shake->runningTaskCount(), 1u);
    EXPECT_NE(object->node()->localPosition(), kHome);
    shake->Stop();
    player.RunFrames(20);
    EXPECT_EQ(object->node()->localPosition(), kHome);
    EXPECT_EQ(shake->runningTaskCount(), 0u);
}

}  // namespace
}  // namespace client::testing
