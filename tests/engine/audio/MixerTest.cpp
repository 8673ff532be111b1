// The mixer sample by sample, rendered offline or frame by frame on the
// simulated clock, with clips made in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixFormat.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace engine {
namespace {

using testing::ClipOf;
using testing::FloatWav;
using testing::Sine;

// Tests drive the mixer directly: Render moves sources and their positions forward with no player
// frame, so sample positions can be counted exactly. Only the tests that call Frame or RunFrames
// go through the clock.
class MixerTest : public ::testing::Test {
  protected:
    // Has to stay above the mixer, which is a reference taken from it while the members are
    // initialised in this order.
    Player player;
    AudioMixer& mixer = player.System<AudioMixer>();
    // Owns the clips through pointers, so the raw pointers that Clip hands out stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<std::string> warnings;
    Subscription sink = Console::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });

    void SetUp() override { Console::SetEcho(false); }
    void TearDown() override { Console::Reset(); }

    AudioClip* Clip(std::vector<std::uint8_t> bytes) {
        clips.push_back(ClipOf("clip" + std::to_string(clips.size()), bytes));
        return clips.back().get();
    }
    // A 48 kHz stereo clip whose left and right channels differ.
    AudioClip* SineClip(double seconds, double hertz = 440, float amplitude = 0.5f) {
        // The right channel is the left one inverted at half its level, so left 0.5 comes with
        // right -0.25. Swapped or merged channels would therefore change the samples.
        const auto left = Sine(hertz, kMixRate, amplitude);
        return Clip(
            FloatWav(kMixRate, 2, std::int64_t(seconds * kMixRate),
                     [&](std::int64_t f, int c) { return c == 0 ? left(f, 0) : -left(f, 0) / 2; }));
    }
    // The scene object belongs to the scene, and the source is returned stopped: each test sets it
    // up and calls Play itself.
    AudioSource* Source(AudioClip* clip) {
        auto* source = SceneObject::Create("source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Returns an interleaved copy, left at 2 * f and right at 2 * f + 1, which a test can keep
    // while it renders on. Each call continues where the previous one ended.
    std::vector<float> Render(std::int64_t frames) {
        const auto mix = mixer.Render(frames);
        return {mix.begin(), mix.end()};
    }
    // The clip's own samples in the mix format, as the store decoded them.
    std::vector<float> Reference(AudioClip* clip, std::int64_t frames) {
        // The range is cut without a check, so frames must not exceed the clip's length at the mix
        // rate.
        const auto& samples = mixer.clips().Whole(*clip)->samples;
        return {samples.begin(), samples.begin() + std::ptrdiff_t(frames * kMixChannels)};
    }
};

TEST_F(MixerTest, VolumeScalesExactlyAfterTheRamp) {
    AudioClip* clip = SineClip(1);
    const auto full = Reference(clip, 4000);

    AudioSource* quiet = Source(clip);
    quiet->SetVolume(0.5f);
    quiet->Play();  // a source starts at its volume, without a ramp
    auto mix = Render(2000);
    // Exact comparison holds because halving a float of this size loses no bits.
    for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_EQ(mix[i], full[i] * 0.5f) << i;

    quiet->SetVolume(1);
    mix = Render(2000);
    // Over 5 ms (240 frames) the gain climbs from 0.5 to 1, never jumping.
    for (int f = 0; f < 2000; ++f) {
        // The first render used up clip frames 0 to 1999, so frame f of this one is clip frame
        // 2000 + f. Only the left channel is compared.
        const float expected = full[2 * (2000 + f)];
        const float got = mix[2 * f];
        // The ramp's last step is frame 239, and from there the gain is exactly 1.
        if (f >= GainRamp::kFrames - 1) {
            ASSERT_EQ(got, expected) << f;
        } else if (expected != 0) {
            // The gain is recovered by division, which is why zero samples are skipped. It may lie
            // up to two ramp steps above the line: at frame 120 between 0.75 and about 0.7542,
            // with 1e-4 allowed for rounding.
            const float gain = got / expected;
            ASSERT_GT(gain, 0.5f + 0.5f * f / GainRamp::kFrames - 1e-4f) << f;
            ASSERT_LT(gain, 0.5f + 0.5f * (f + 2) / GainRamp::kFrames + 1e-4f) << f;
        }
    }
}

TEST_F(MixerTest, VolumeIsClampedAndMuteRampsToSilence) {
    AudioSource* source = Source(SineClip(1));
    // Out-of-range values land on the nearer bound, 1.5 on 1 and -0.2 on 0. NaN has no nearer
    // bound and must become 0, or it would spread through the sum.
    for (const auto& [set, kept] : std::vector<std::pair<float, float>>{
             {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}}) {
        source->SetVolume(set);
        EXPECT_EQ(source->volume(), kept) << set;
    }
    source->SetVolume(1);
    source->Play();
    Render(100);
    source->SetMute(true);
    const auto mix = Render(1000);
    // The first 240 frames, 480 interleaved samples, may still carry the fading sound. The check
    // on mix[0] shows that muting fades instead of cutting.
    for (std::size_t i = 2 * GainRamp::kFrames; i < mix.size(); ++i) ASSERT_EQ(mix[i], 0.0f) << i;
    EXPECT_NE(mix[0], 0.0f);
    EXPECT_TRUE(source->isPlaying());  // a muted source goes on
    // 100 frames before muting plus 1000 after: the position advances although nothing is heard.
    EXPECT_EQ(source->timeSamples(), 1100);
}

TEST_F(MixerTest, SourcesSumAndTheSumIsLimited) {
    AudioClip* a = SineClip(1, 440, 0.4f);
    AudioClip* b = SineClip(1, 660, 0.3f);
    const auto ra = Reference(a, 3000);
    const auto rb = Reference(b, 3000);
    Source(a)->Play();
    Source(b)->Play();
    const auto mix = Render(3000);
    // The peaks add up to at most 0.4 + 0.3 = 0.7, below the limit, so the mix is the plain float
    // sum and nothing counts as clipped.
    for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_EQ(mix[i], ra[i] + rb[i]) << i;
    EXPECT_EQ(mixer.clippedSamples(), 0);

    // Three constant 0.5 clips: left sums to 1.5, right to -0.75.
    AudioClip* loud = Clip(
        FloatWav(kMixRate, 2, 1000, [](std::int64_t, int c) { return c == 0 ? 0.5f : -0.25f; }));
    // Each sine lasts 48,000 frames and has played 3000, so another 48,000 run past both ends and
    // leave only the loud clips in the next render.
    Render(kMixRate);  // the sines end
    for (int i = 0; i < 3; ++i) Source(loud)->Play();
    AudioMixer& limited = mixer;
    const auto sum = limited.Render(1000);
    for (int f = 0; f < 1000; ++f) {
        ASSERT_EQ(sum[2 * f], 1.0f);
        ASSERT_EQ(sum[2 * f + 1], -0.75f);
    }
    // Counted per sample, not per frame: the 1000 left samples are cut from 1.5 to 1, while the
    // right ones at -0.75 pass untouched.
    EXPECT_EQ(limited.clippedSamples(), 1000);
}

TEST_F(MixerTest, ListenerVolumeAndPauseActOnTheWholeMix) {
    AudioClip* clip = SineClip(1);
    const auto full = Reference(clip, 3000);
    AudioSource* source = Source(clip);
    AudioListener::SetVolume(0.25f);
    source->Play();
    auto mix = Render(1000);
    EXPECT_EQ(mix[2 * 500], full[2 * 500] * 0.25f) << "ramped in from 1 over 5 ms, then exact";
    AudioListener::SetPause(true);
    mix = Render(500);
    // Silence is expected from the very first sample, so a listener pause does not fade out as a
    // mute does.
    for (float s : mix) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(source->timeSamples(), 1000) << "paused sources keep their place";
    AudioListener::SetPause(false);
    mix = Render(1000);
    // Frame 10 of this render is clip frame 1010, because the 500 silent frames did not count. It
    // is already at the full 0.25, so resuming starts no new ramp.
    EXPECT_EQ(mix[2 * 10], full[2 * 1010] * 0.25f);
}

// The 0.5 s clip (24,000 frames) at several frame times: it is playing after
// every frame but the one in which its last sample is mixed.
TEST_F(MixerTest, AClipStopsInTheFrameItsLastSampleIsMixed) {
    struct Case {
        double frameTime;
        int lastFrame;
    };
    // At 48 kHz these frame times mix 800, 1600, 336 and 24,000 frames each. The third does not
    // divide the clip: 24,000 / 336 is about 71.4, so the end falls in frame 72.
    for (const Case& c : {Case{1.0 / 60, 30}, Case{1.0 / 30, 15}, Case{0.007, 72}, Case{0.5, 1}}) {
        SCOPED_TRACE(c.frameTime);
        player.SetSimulatedFrameTime(c.frameTime);
        AudioSource* source = Source(SineClip(0.5));
        source->Play();
        int frame = 0;
        // The limit of 1000 ends the loop with a failed comparison if a source never stops.
        while (source->isPlaying() && frame < 1000) {
            player.Frame();
            ++frame;
        }
        EXPECT_EQ(frame, c.lastFrame);
    }
}

TEST_F(MixerTest, EachFrameRendersItsUnscaledTimeWithTheRemainderCarried) {
    struct Case {
        double frameTime;
        int frames;
        double timeScale;
    };
    // The uneven times need the carry: 0.0123 s is 590.4 samples, so 333 frames must give 196,603,
    // where dropping the fraction each time would give 196,470. That case leaves a fraction behind
    // and stands last; a case added after it would start with that remainder. The time scales,
    // even 0, must not change the count.
    for (const Case& c : {Case{1.0 / 60, 600, 1}, Case{1.0 / 44, 440, 1}, Case{1.0 / 60, 120, 0.25},
                          Case{1.0 / 60, 60, 0}, Case{0.0123, 333, 3}}) {
        SCOPED_TRACE(c.frameTime);
        player.SetSimulatedFrameTime(c.frameTime);
        Time::SetTimeScale(c.timeScale);
        const std::int64_t before = mixer.renderedFrames();
        player.RunFrames(c.frames);
        // The small addend keeps a product that rounds to just under a whole number from being
        // floored one too low.
        EXPECT_EQ(mixer.renderedFrames() - before,
                  std::int64_t(std::floor(c.frames * c.frameTime * kMixRate + 1e-6)));
    }
}

TEST_F(MixerTest, ALoopWrapsWithoutAGap) {
    // 1000 frames of a ramp, so a lost or doubled sample shows.
    AudioClip* clip =
        Clip(FloatWav(kMixRate, 1, 1000, [](std::int64_t f, int) { return float(f + 1) / 1000; }));
    AudioSource* source = Source(clip);
    source->SetLoop(true);
    source->Play();
    std::vector<float> mix;
    // The renders end at frames 700, 2000, 3000 and 3001, so the second wraps midway and stops on
    // the edge, and the last takes just the first sample of a new pass.
    for (int chunk : {700, 1300, 1000, 1}) {  // wraps inside and at the edge of a render
        const auto part = Render(chunk);
        mix.insert(mix.end(), part.begin(), part.end());
    }
    for (std::size_t f = 0; f < mix.size() / 2; ++f) {
        ASSERT_EQ(mix[2 * f], float(f % 1000 + 1) / 1000) << f;
        ASSERT_EQ(mix[2 * f + 1], mix[2 * f]) << "mono plays on both sides";
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 1);
    source->SetLoop(false);
    // The position is 1, so 999 more frames reach the clip's end, where the source now stops
    // instead of wrapping.
    Render(999);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, PauseAndResumeLoseNoSample) {
    AudioClip* clip = SineClip(0.25);
    const std::int64_t length = kMixRate / 4;
    const auto full = Reference(clip, length);
    AudioSource* source = Source(clip);
    source->Play();
    std::vector<float> heard;
    auto take = [&](std::int64_t frames) {
        const auto part = Render(frames);
        heard.insert(heard.end(), part.begin(), part.end());
    };
    take(3333);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Pausing cuts at once, with no fade. A fade here or after Resume would also break the exact
    // comparison of everything heard with the whole clip.
    for (float s : Render(800)) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(source->time(), 3333.0 / kMixRate);
    source->Resume();
    take(length - 3333);
    EXPECT_EQ(heard, full);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, PositionSeeksAndPlayRestarts) {
    AudioClip* clip = Clip(
        FloatWav(kMixRate, 1, kMixRate, [](std::int64_t f, int) { return float(f) / kMixRate; }));
    AudioSource* source = Source(clip);
    source->SetTime(0.5);  // set while stopped: the next Play starts there
    source->Play();
    EXPECT_EQ(Render(1)[0], 0.5f);
    source->SetTimeSamples(100);
    EXPECT_EQ(Render(1)[0], 100.0f / kMixRate);
    // Play on a source that is already playing goes back to the start instead of carrying on from
    // frame 101.
    source->Play();
    EXPECT_EQ(Render(1)[0], 0.0f);
    source->Stop();
    EXPECT_EQ(source->timeSamples(), 0);
    for (float s : Render(10)) ASSERT_EQ(s, 0.0f);
}

// 1 kHz at 22,050 Hz keeps its pitch and its length once converted to 48 kHz.
TEST_F(MixerTest, AnotherRateIsConvertedKeepingItsFrequency) {
    const int rate = 22050;
    AudioClip* clip = Clip(FloatWav(rate, 1, rate, Sine(1000, rate, 0.5f)));
    AudioSource* source = Source(clip);
    source->Play();
    // The converted clip fills 48,000 frames, and the extra 1000 show where the sound really ends.
    const auto mix = Render(kMixRate + 1000);
    EXPECT_FALSE(source->isPlaying());
    std::int64_t last = 0;
    for (std::int64_t f = 0; f < kMixRate + 1000; ++f)
        if (std::abs(mix[2 * f]) > 1e-3f) last = f;
    // The last audible frame may be up to 1 ms, 48 frames, away from the nominal end.
    EXPECT_NEAR(double(last), kMixRate, 48);
    // Rising zero crossings over the middle half second: 500 of them.
    int crossings = 0;
    for (std::int64_t f = kMixRate / 4; f < 3 * kMixRate / 4; ++f)
        crossings += mix[2 * f] < 0 && mix[2 * f + 2] >= 0;
    EXPECT_EQ(crossings, 500);
    // And the wave is the sine itself, not only its rhythm.
    double error = 0;
    // Comparing with a sine of phase zero also catches a delay: one frame late would shift the
    // wave by 1/48 of a period, an error of about 0.065, far above the bound.
    for (std::int64_t f = kMixRate / 4; f < 3 * kMixRate / 4; ++f)
        error = std::max(error,
                         std::abs(mix[2 * f] - 0.5 * std::sin(2 * M_PI * 1000.0 * f / kMixRate)));
    EXPECT_LT(error, 2e-3);
}

TEST_F(MixerTest, ADestroyedOrDisabledSourceLeavesTheMix) {
    AudioSource* kept = Source(SineClip(1));
    AudioSource* disabled = Source(SineClip(1));
    AudioSource* destroyed = Source(SineClip(1));
    for (auto* s : {kept, disabled, destroyed}) s->Play();
    Render(10);
    EXPECT_EQ(mixer.playingCount(), 3u);
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->isPlaying());
    // The object is freed at once, so the pointer to this source must not be used after this line.
    Object::DestroyImmediate(destroyed->sceneObject());
    Render(10);
    EXPECT_EQ(mixer.playingCount(), 1u);
    EXPECT_EQ(kept->timeSamples(), 20);
}

}  // namespace
}  // namespace engine
