// Decoding against sox as the oracle, on files sox makes at test time; the
// store's cache and streams; clips that do not decode.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipStore.h"
#include "engine/audio/MixFormat.h"
#include "engine/audio/MixStream.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::ReadFloats;
using testing::Shell;

class DecodeTest : public testing::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        ASSERT_TRUE(testing::HasSox()) << "sox is the oracle of these tests (scripts/setup.sh)";
    }
    // A two-tone test signal in `name`, made by sox with its output options
    // (without dither, so every run makes the same file).
    std::string Make(const std::string& name, const std::string& options, double seconds = 1,
                     int rate = 44100, int channels = 2) {
        const std::string path = Path(name);
        const std::string line = "sox -D -n -r " + std::to_string(rate) + " -c " +
                                 std::to_string(channels) + " " + options + " " + path + " synth " +
                                 std::to_string(seconds) + " sine 440 sine 1234 gain -3";
        EXPECT_TRUE(Shell(line)) << line;
        return path;
    }
    std::vector<float> SoxDecode(const std::string& path) {
        const std::string out = path + ".f32";
        EXPECT_TRUE(Shell("sox " + path + " -t f32 " + out));
        return ReadFloats(out);
    }
    static std::vector<float> Decode(const AudioClip& clip) {
        std::string error;
        auto decoder = AudioDecoder::Open(clip, error);
        EXPECT_TRUE(decoder) << error;
        if (!decoder) return {};
        std::vector<float> out(std::size_t(clip.samples() + 10) * std::size_t(clip.channels()));
        const auto n = decoder->Read(out.data(), clip.samples() + 10);
        EXPECT_EQ(n, clip.samples());
        out.resize(std::size_t(std::max<std::int64_t>(n, 0)) * std::size_t(clip.channels()));
        return out;
    }
};

TEST_F(DecodeTest, WavSamplesEqualSoxs) {
    struct Case {
        const char* options;
        int channels;
    };
    for (const Case& c : {Case{"-b 8 -e unsigned-integer", 1}, Case{"-b 16 -e signed-integer", 2},
                          Case{"-b 24 -e signed-integer", 2}, Case{"-b 32 -e signed-integer", 1},
                          Case{"-b 32 -e floating-point", 2}, Case{"-b 64 -e floating-point", 2}}) {
        SCOPED_TRACE(c.options);
        const std::string path = Make("format.wav", c.options, 0.5, 22050, c.channels);
        const auto clip = testing::ClipOf("format", ReadFile(path));
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 22050);
        const auto ours = Decode(*clip);
        const auto sox = SoxDecode(path);
        ASSERT_EQ(ours.size(), sox.size());
        for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_NEAR(ours[i], sox[i], 1e-6) << i;
    }
}

// sox reads Vorbis through libvorbisfile's 16-bit ov_read, so its samples are
// ours rounded to 16 bits: equal within 1e-6 once ours are rounded the same way.
TEST_F(DecodeTest, VorbisSamplesEqualSoxsAndTheHeaderTellsTheLength) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::string path = Make("tone.ogg", "", 2.5, 44100, channels);
        const auto clip = testing::ClipOf("tone", ReadFile(path));
        EXPECT_EQ(clip->encoding(), AudioEncoding::Vorbis);
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->samples(), 2.5 * 44100);
        const auto ours = Decode(*clip);
        const auto sox = SoxDecode(path);
        ASSERT_EQ(ours.size(), sox.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const float rounded =
                float(std::clamp(std::lrint(ours[i] * 32768.0f), -32768l, 32767l)) / 32768.0f;
            ASSERT_NEAR(rounded, sox[i], 1e-6) << i;
            ASSERT_NEAR(ours[i], sox[i], 0.5 / 32768 + 1e-6) << i;
        }
    }
}

class StoreTest : public DecodeTest {
  protected:
    Player player;
    AudioMixer& mixer = player.System<AudioMixer>();

    AudioSource* Source(AudioClip* clip) {
        auto* source = SceneObject::Create("source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Renders until the source stops; the frames it played.
    std::int64_t PlayThrough(AudioSource* source, std::vector<float>* heard = nullptr) {
        source->Play();
        std::int64_t frames = 0;
        while (source->isPlaying() && frames < 100 * kMixRate) {
            const auto part = mixer.Render(4800);
            if (heard) heard->insert(heard->end(), part.begin(), part.end());
            frames += 4800;
        }
        return frames;
    }
};

// Longer than 10 s: streamed, never cached, the same samples as a whole decode.
TEST_F(StoreTest, LongClipsStreamAndEndOnTheirLastFrame) {
    for (const char* name : {"long.wav", "long.ogg"}) {
        SCOPED_TRACE(name);
        const std::string path = Make(name, "", 12, 48000, 2);
        auto clip = testing::ClipOf(name, ReadFile(path));
        ASSERT_FALSE(ClipStore::DecodesWhole(*clip));
        AudioSource* source = Source(clip.get());
        source->Play();
        std::vector<float> heard;
        while (source->isPlaying()) {
            const auto part = mixer.Render(1000);  // 576 frames of 1000 make 12 s exactly
            heard.insert(heard.end(), part.begin(), part.end());
        }
        EXPECT_FALSE(mixer.clips().IsCached(*clip));
        const auto whole = Decode(*clip);
        ASSERT_EQ(heard.size(), whole.size()) << "stopped in the render of the last frame";
        EXPECT_EQ(heard, whole);

        source->Play();
        source->SetTime(11.5);  // seeks the stream
        const auto tail = mixer.Render(10);
        EXPECT_EQ(std::vector<float>(tail.begin(), tail.end()),
                  std::vector<float>(whole.end() - kMixRate, whole.end() - kMixRate + 20));

        // The stream reads the clip's bytes; a clip destroyed under it ends it.
        clip.reset();
        for (float s : mixer.Render(100)) ASSERT_EQ(s, 0.0f);
        EXPECT_FALSE(source->isPlaying());
    }
}

// A long clip at another rate is converted as it streams: the same samples
// as converting it whole, its length and its pitch kept.
TEST_F(StoreTest, ALongClipAtAnotherRateStreamsConverted) {
    const std::string path = Path("mono22k.wav");
    ASSERT_TRUE(Shell("sox -D -n -r 22050 -c 1 -b 16 " + path + " synth 11 sine 1000 gain -6"));
    const auto clip = testing::ClipOf("mono22k", ReadFile(path));
    ASSERT_FALSE(ClipStore::DecodesWhole(*clip));
    AudioSource* source = Source(clip.get());
    source->Play();
    std::vector<float> heard;
    while (source->isPlaying()) {
        const auto part = mixer.Render(800);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    std::string error;
    MixStream whole(AudioDecoder::Open(*clip, error));
    std::vector<float> converted;
    ASSERT_TRUE(whole.ReadAll(converted));
    const std::size_t frames = converted.size() / 2;
    EXPECT_NEAR(double(frames), 11.0 * kMixRate, 2);
    ASSERT_GE(heard.size(), converted.size());
    for (std::size_t i = 0; i < converted.size(); ++i)
        ASSERT_NEAR(heard[i], converted[i], 1e-6) << i;
    // Rising through zero, with a margin so a sample at zero counts once.
    int crossings = 0;
    bool low = false;
    for (std::size_t f = kMixRate; f < 10 * std::size_t(kMixRate); ++f) {
        if (heard[2 * f] < -0.01f) low = true;
        if (low && heard[2 * f] > 0.01f) {
            ++crossings;
            low = false;
        }
    }
    EXPECT_NEAR(crossings, 9000, 1);  // a boundary may fall on either side
}

TEST_F(StoreTest, TheCacheKeepsTheMostRecentlyUsedWithinItsBudget) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 3; ++i) {
        clips.push_back(
            testing::ClipOf("c" + std::to_string(i), ReadFile(Make("c.wav", "", 1, 48000, 2))));
    }
    const std::size_t one = std::size_t(kMixRate) * kMixChannels * sizeof(float);
    ClipStore& store = mixer.clips();
    store.SetBudget(2 * one);
    auto first = store.Whole(*clips[0]);
    store.Whole(*clips[1]);
    EXPECT_EQ(store.Whole(*clips[0]), first) << "decoded once";
    store.Whole(*clips[2]);  // over the budget: clip 1 was used least recently
    EXPECT_TRUE(store.IsCached(*clips[0]));
    EXPECT_FALSE(store.IsCached(*clips[1]));
    EXPECT_TRUE(store.IsCached(*clips[2]));
    EXPECT_EQ(store.bytesUsed(), 2 * one);
    EXPECT_EQ(first->frames, kMixRate);

    clips[0].reset();  // a clip that is gone leaves the cache
    store.SetBudget(store.budget());
    EXPECT_EQ(store.bytesUsed(), one);
}

// A clip that does not decode logs why, once, and plays as silence of the
// length its header states.
TEST_F(StoreTest, AClipThatDoesNotDecodePlaysAsSilenceOfItsLength) {
    const auto wav = ReadFile(Make("ok.wav", "-b 16", 0.5, 48000, 2));
    auto ogg = ReadFile(Make("ok.ogg", "", 0.5, 48000, 2));
    const auto longOgg = ReadFile(Make("cut.ogg", "", 4, 48000, 2));
    auto twelveBit = wav;
    twelveBit[34] = 12;  // bits per sample, in a header that still reads
    auto damagedOgg = ogg;
    for (std::size_t i = damagedOgg.size() / 3; i < damagedOgg.size(); i += 7)
        damagedOgg[i] ^= 0x5A;

    AudioInfo stated;
    stated.encoding = AudioEncoding::Vorbis;
    stated.channels = 2;
    stated.frequency = 24000;
    stated.samples = 12000;  // 0.5 s
    struct Case {
        const char* name;
        std::unique_ptr<AudioClip> clip;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"garbage",
         std::make_unique<AudioClip>("garbage", stated, std::vector<std::uint8_t>(300, 7)),
         "unreadable Ogg Vorbis stream"});
    cases.push_back({"twelve", testing::ClipOf("twelve", twelveBit), "12-bit integer"});
    auto longGarbage = stated;
    longGarbage.samples = 24000 * 12;  // streamed
    cases.push_back(
        {"long",
         std::make_unique<AudioClip>("long", longGarbage, std::vector<std::uint8_t>(300, 7)),
         "unreadable Ogg Vorbis stream"});
    // Files cut short: they keep the length their headers state.
    const std::vector<std::uint8_t> cutWav(wav.begin(),
                                           wav.begin() + std::ptrdiff_t(wav.size() / 2));
    const std::vector<std::uint8_t> cutOgg(longOgg.begin(),
                                           longOgg.begin() + std::ptrdiff_t(longOgg.size() / 2));
    cases.push_back({"cutWav", testing::ClipOf("cutWav", cutWav), "WAV data is cut short"});
    EXPECT_EQ(cases.back().clip->samples(), 24000);
    cases.push_back(
        {"cutOgg", testing::ClipOf("cutOgg", cutOgg), "Ogg Vorbis stream is cut short"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clip, nullptr);
        warnings.clear();
        AudioSource* source = Source(c.clip.get());
        std::vector<float> heard;
        const std::int64_t frames = PlayThrough(source, &heard);
        const std::int64_t stated = ClipStore::StatedFrames(*c.clip);
        EXPECT_EQ(frames, (stated + 4799) / 4800 * 4800) << "stops in the render of its last frame";
        for (float s : heard) ASSERT_EQ(s, 0.0f);
        PlayThrough(source);
        ASSERT_EQ(warnings.size(), 1u) << "reported once";
        EXPECT_NE(warnings[0].find(std::string("AudioClip \"") + c.name + "\" does not decode"),
                  std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    }

    // Damage in the middle of a stream: what decodes is heard, the rest is
    // silence up to the stated length, and nothing crashes.
    std::string error;
    auto damaged = AudioClip::FromPayload("damaged", damagedOgg, error);
    if (damaged) {
        AudioSource* source = Source(damaged.get());
        const std::int64_t frames = PlayThrough(source);
        EXPECT_LE(frames, ClipStore::StatedFrames(*damaged) + 4800);
    }
}

}  // namespace
}  // namespace engine
