// The outputs on real files: the WAV file, and the SDL device through SDL's
// "disk" driver, which writes what a sound card would play to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/assets/WavReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DeviceAudioOutput.h"
#include "engine/audio/MixFormat.h"
#include "engine/audio/WavFileOutput.h"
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

class OutputTest : public testing::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mix comes
    }
    void TearDown() override {
        AudioFixture::TearDown();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIODELAY");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // The whole device buffers of silence SDL plays while a device is open but
    // not started yet: where what the device was given begins.
    static constexpr std::size_t block = DeviceAudioOutput::kDeviceFrames * 2;
    static std::size_t SilentStart(const std::vector<float>& played) {
        std::size_t start = 0;
        while (start + block <= played.size() &&
               std::all_of(played.begin() + std::ptrdiff_t(start),
                           played.begin() + std::ptrdiff_t(start + block),
                           [](float s) { return s == 0; }))
            start += block;
        return start;
    }

    static constexpr int kFrames = 24;  // 0.4 s at 60 frames a second
    static constexpr std::int64_t kToneFrames = kMixRate * 3 / 10;

    // 24 frames on the simulated clock with a 0.3 s mono sine playing.
    static void Run(std::unique_ptr<AudioOutput> output) {
        Player player;
        AudioMixer& mixer = player.System<AudioMixer>();
        mixer.SetOutput(std::move(output));
        auto clip = testing::ClipOf("tone", testing::FloatWav(kMixRate, 1, kToneFrames,
                                                              testing::Sine(440, kMixRate, 0.5f)));
        auto* source = SceneObject::Create("source")->AddComponent<AudioSource>();
        source->SetClip(clip.get());
        source->Play();
        player.RunFrames(kFrames);
        mixer.SetOutput(nullptr);  // closes the output
    }
    // What those frames mix: the sine on both sides, then silence.
    static std::vector<float> Expected() {
        const auto sine = testing::Sine(440, kMixRate, 0.5f);
        std::vector<float> mix(kFrames * 800 * 2, 0.0f);
        for (std::int64_t f = 0; f < kToneFrames; ++f) mix[2 * f] = mix[2 * f + 1] = sine(f, 0);
        return mix;
    }
};

TEST_F(OutputTest, AWavFileEndsWithItsTrueSizes) {
    std::string error;
    auto output = WavFileOutput::Create(Path("mix.wav"), error);
    ASSERT_TRUE(output) << error;
    Run(std::move(output));
    const auto mix = Expected();
    const auto bytes = ReadFile(Path("mix.wav"));
    auto info = WavReader::Read(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->encoding, AudioEncoding::Float);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frequency, kMixRate);
    EXPECT_EQ(info->samples, 24 * 800);
    EXPECT_EQ(bytes.size(), info->dataOffset + 24 * 800 * 8);
    std::vector<float> written(mix.size());
    std::memcpy(written.data(), bytes.data() + info->dataOffset, written.size() * 4);
    EXPECT_EQ(written, mix);
    if (testing::HasSox()) {
        EXPECT_TRUE(testing::Shell("sox " + Path("mix.wav") + " -t f32 " + Path("mix.f32")));
        const auto sox = ReadFloats(Path("mix.f32"));  // through sox's 32-bit integers
        ASSERT_EQ(sox.size(), mix.size());
        for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_NEAR(sox[i], mix[i], 1e-7) << i;
    }
}

TEST_F(OutputTest, AWavFileThatCannotBeWrittenSaysSoAtOnce) {
    std::string error;
    EXPECT_FALSE(WavFileOutput::Create(Path("no/such/dir/mix.wav"), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Paced by the simulated clock, the device plays the mix and nothing else:
// no underrun, no sample dropped. SDL plays whole buffers of silence while a
// device is open but not started yet, and the end is padded to a whole
// buffer; between those, two runs give the samples of the WAV output.
TEST_F(OutputTest, TheDevicePlaysTheMixThroughTheDiskDriver) {
    const auto mix = Expected();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string file = Path("device" + std::to_string(run) + ".raw");
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        auto device = DeviceAudioOutput::Open("", true, error);
        ASSERT_TRUE(device) << error;
        Run(std::move(device));
        auto played = ReadFloats(file);
        ASSERT_EQ(played.size() % block, 0u);
        const std::size_t start = SilentStart(played);
        ASSERT_GE(played.size() - start, mix.size());
        EXPECT_EQ(std::vector<float>(played.begin() + std::ptrdiff_t(start),
                                     played.begin() + std::ptrdiff_t(start + mix.size())),
                  mix);
        for (std::size_t i = start + mix.size(); i < played.size(); ++i)
            ASSERT_EQ(played[i], 0.0f) << i;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{}) << "no underrun, nothing dropped";
}

// In real time the device does not wait: a frame loop that falls behind
// leaves it short, which is counted and reported at the end.
TEST_F(OutputTest, ARealTimeDeviceCountsItsUnderruns) {
    setenv("SDL_DISKAUDIOFILE", Path("late.raw").c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver keeps a sound card's pace
    std::string error;
    auto device = DeviceAudioOutput::Open("", false, error);
    ASSERT_TRUE(device) << error;
    const std::vector<float> ahead(DeviceAudioOutput::kAheadFrames * 2, 0.25f);
    device->Write(ahead);  // starts the device
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_GT(device->underruns(), 0);
    device->Close();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the device ran short"), std::string::npos) << warnings[0];
    const auto played = ReadFloats(Path("late.raw"));
    const std::size_t start = SilentStart(played);
    ASSERT_GE(played.size(), start + ahead.size());
    EXPECT_EQ(std::vector<float>(played.begin() + std::ptrdiff_t(start),
                                 played.begin() + std::ptrdiff_t(start + ahead.size())),
              ahead);
}

TEST_F(OutputTest, ADeviceThatCannotOpenFallsBackToNullWithOneWarning) {
    struct Case {
        const char* driver;
        const char* choice;
    };
    // The disk driver takes a device name as the file it writes.
    for (const Case& c :
         {Case{"disk", "device:/no/such/dir/card"}, Case{"no-such-driver", "device"}}) {
        SCOPED_TRACE(c.choice);
        warnings.clear();
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", Path("unused.raw").c_str(), 1);
        std::string error;
        auto output = OpenAudioOutput(c.choice, false, error);
        ASSERT_TRUE(output) << error;
        EXPECT_EQ(output->describe(), "null");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("the mix goes to the null output"), std::string::npos)
            << warnings[0];
    }
}

TEST_F(OutputTest, OutputChoices) {
    for (const char* good : {"null", "wav:x.wav", "device", "device:Card 1"})
        EXPECT_TRUE(IsAudioOutputChoice(good)) << good;
    for (const char* bad : {"", "wav:", "wav", "device:", "speaker", "null:x"})
        EXPECT_FALSE(IsAudioOutputChoice(bad)) << bad;
}

}  // namespace
}  // namespace engine
