/*
 * Runs the audio manager on a small sound table with generated clips and checks what its channels
 * play, frame by frame. Channel 0 carries music, which crosses over through a fade-out and a
 * fade-in; channels 2 to 9 form the pool for effects and voice lines. Play looks up a table row
 * and needs its module to be registered, which the fixture does for UILogin and UIMain. An
 * argument of -1 leaves the channel to the manager or takes the volume from the row. Time passes
 * through Frames, so fades, delays and clip ends fall on known frames.
 */
#include "client/media/AudioManager.h"

#include <cmath>

#include "client/media/PlaySound.h"
#include "client/resources/ResModuleUtility.h"
#include "client/ui/UIMod.h"
#include "client/ui/widgets/UIButton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/lua/Lua.h"
#include "engine/reflect/Module.h"
#include "engine/ui/events/PointerEventData.h"
#include "tests/client/media/MediaFixture.h"

namespace client::testing {
namespace {

// sn, comment, clip key, kind, volume, loop
constexpr const char* kAudioTable =
    "sn\tnote\tname\ttype\tvolume\tloop\n"
    "bgm_a\t-\tmusic_a\t 1 \t1\t1\n"
    "bgm_b\t-\tmusic_b\t1\t0.8\t1\n"
    "bgm_c\t-\tmusic_c\t1\t1\t1\n"
    "click\t-\tclick\t2\t0.6\t0\n"
    "long\t-\tlong\tx\t1\t0\n"
    "hello\t-\thello\t3\t0.9\t0\n";

class AudioManagerTest : public MediaFixture {
  protected:
    AudioManagerTest() {
        // The lengths matter: a click is over within one frame of 0.25 s, while "long" keeps its
        // channel busy throughout a test.
        for (const char* music : {"music_a", "music_b", "music_c"}) Clip(music, 4);
        Clip("click", 0.1);
        Clip("long", 5);
        Clip("hello", 0.5);
        Start(kAudioTable);
        manager->AddModuleRef("UILogin");
        manager->AddModuleRef("UIMain");
        Frames(1, 0.25);  // the table task's frame
    }
    std::vector<std::string> Warnings() const { return console.texts(engine::LogLevel::Warning); }
};

TEST_F(AudioManagerTest, TableRowsAndChannelLayout) {
    EXPECT_EQ(audio->channelCount(), 10);
    const AudioInfo music = audio->GetAudioData("bgm_b");
    EXPECT_EQ(music.name, "music_b");
    EXPECT_EQ(music.soundType, SoundType::BGM);
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(audio->GetAudioData("bgm_a").soundType, SoundType::BGM);  // " 1 " trimmed
    // The type "x" is not a number, and the row falls back to the effect kind instead of being
    // dropped.
    EXPECT_EQ(audio->GetAudioData("long").soundType, SoundType::AUDIO);
    EXPECT_EQ(audio->GetAudioData("hello").soundType, SoundType::VOICE);
    EXPECT_FALSE(audio->GetAudioData("click").loop);
    // An unknown id gives an empty record rather than an error; an index outside 0 to 9 gives null
    // or a length of 0.
    EXPECT_TRUE(audio->GetAudioData("nothing").sn.empty());
    EXPECT_EQ(audio->GetAudioSourceInfo(10), nullptr);
    EXPECT_EQ(audio->GetAudioSourceInfo(-1), nullptr);
    EXPECT_EQ(audio->GetAudioLenght(10), 0);
    EXPECT_EQ(audio->GetAudioLenght(-1), 0);
    EXPECT_EQ(audio->GetAudioLenght(3), 0);  // no clip yet
}

// Frames of 0.25 s: the fade-out reaches 1 s in its fourth frame, where the
// new music starts and the fade-in already counts that frame's 0.25 s.
TEST_F(AudioManagerTest, MusicCrossesOverFrameByFrame) {
    EXPECT_EQ(audio->Play("bgm_a", "UILogin", -1, -1, false), 0);
    EXPECT_TRUE(audio->isBgmFadeIn());
    // The clip is set up silent, and the first frame already brings it to 0.25.
    EXPECT_EQ(Channel(0).volume(), 0);
    struct Step {
        std::string clip;
        float volume;
        bool fadeIn, fadeOut;
    };
    const Step fadeIn[] = {{"music_a", 0.25f, true, false},
                           {"music_a", 0.5f, true, false},
                           {"music_a", 0.75f, true, false},
                           {"music_a", 1.0f, true, false},
                           {"music_a", 1.0f, false, false}};  // fade over at the target
    for (const auto& step : fadeIn) {
        Frames(1, 0.25);
        EXPECT_EQ(ClipOn(0), step.clip);
        EXPECT_FLOAT_EQ(Channel(0).volume(), step.volume) << engine::Time::frameCount();
        EXPECT_EQ(audio->isBgmFadeIn(), step.fadeIn);
    }
    EXPECT_EQ(audio->fadeTime(), 0);

    EXPECT_EQ(audio->Play("bgm_b", "UIMain", -1, -1, false), 0);
    // The current id and module name the requested music at once, while channel 0 still plays
    // music_a until its fade-out ends.
    EXPECT_EQ(audio->currBgmSn(), "bgm_b");
    EXPECT_EQ(audio->currBgmModule(), "UIMain");
    // bgm_b's table volume is 0.8.
    const Step cross[] = {{"music_a", 0.75f, false, true}, {"music_a", 0.5f, false, true},
                          {"music_a", 0.25f, false, true}, {"music_b", 0.2f, true, false},
                          {"music_b", 0.4f, true, false},  {"music_b", 0.6f, true, false},
                          {"music_b", 0.8f, true, false},  {"music_b", 0.8f, false, false}};
    // The old music falls from 1 in steps of 0.25. The new one rises in steps of 0.8 * 0.25 = 0.2,
    // and the fade-in flag stays set for the frame that reaches 0.8 and drops in the next.
    for (const auto& step : cross) {
        Frames(1, 0.25);
        EXPECT_EQ(ClipOn(0), step.clip);
        EXPECT_NEAR(Channel(0).volume(), step.volume, 1e-6) << engine::Time::frameCount();
        EXPECT_EQ(audio->isBgmFadeIn(), step.fadeIn);
        EXPECT_EQ(audio->isBgmFadeOut(), step.fadeOut);
    }
    EXPECT_TRUE(Channel(0).isPlaying());
    EXPECT_EQ(audio->currBgmSn(), "bgm_b");
    // The record holds the volume the music was asked to play at, not the value the fade has
    // reached.
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(0)->originVolume, 0.8f);
    EXPECT_FLOAT_EQ(audio->GetAudioLenght(0), 4);
}

// Keeps every frame's mix, as the output gets it.
class CapturedOutput final : public engine::AudioOutput {
  public:
    // Holds a reference, so the vector has to outlive every Write.
    explicit CapturedOutput(std::vector<std::vector<float>>& frames) : frames_(frames) {}
    void Write(std::span<const float> stereo) override {
        // Copies the samples, since a span does not own them.
        frames_.emplace_back(stereo.begin(), stereo.end());
    }
    std::string describe() const override { return "captured"; }

  private:
    std::vector<std::vector<float>>& frames_;
};

// Largest absolute sample among the first `count`, or among all if there are fewer; 0 for an empty
// vector.
float PeakOfFirst(const std::vector<float>& samples, std::size_t count) {
    float peak = 0;
    for (std::size_t i = 0; i < std::min(count, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// The 5 ms after new music starts ramp up from silence to the fade's first
// volume, for the first music and for the one waiting behind a fade-out.
TEST_F(AudioManagerTest, NewMusicStartsSilent) {
    std::vector<std::vector<float>> mixed;
    player.System<engine::AudioMixer>().SetOutput(std::make_unique<CapturedOutput>(mixed));
    // A frame of 0.25 s holds 24000 samples, so this covers just its opening.
    constexpr std::size_t kRamp = 2 * 240;  // 5 ms of stereo at 48 kHz
    constexpr float kAmplitude = 0.5f;      // of the sine clips
    audio->Play("bgm_a", "UILogin", -1, -1, false);
    Frames(1, 0.25);
    ASSERT_EQ(mixed.size(), 1u);
    // The fade's first volume is 0.25, so no sample may pass 0.25 * 0.5 = 0.125. A start at full
    // volume could reach 0.5 here.
    EXPECT_LE(PeakOfFirst(mixed.back(), kRamp), 0.25f * kAmplitude + 1e-4f);
    // Six frames in all, which completes the fade-in before the next request.
    Frames(5, 0.25);
    audio->Play("bgm_b", "UIMain", -1, -1, false);
    Frames(3, 0.25);
    mixed.clear();
    Frames(1, 0.25);  // the fade-out ends; bgm_b (0.8) fades in from 0.2
    ASSERT_EQ(ClipOn(0), "music_b");
    ASSERT_EQ(mixed.size(), 1u);
    // The bound is 0.2 * 0.5 = 0.1. A ramp carried on from the old music's last volume of 0.25
    // could reach 0.125 and fail.
    EXPECT_LE(PeakOfFirst(mixed.back(), kRamp), 0.2f * kAmplitude + 1e-4f);
    // Over the whole frame the peak must come near 0.1; otherwise plain silence would pass the
    // check above.
    EXPECT_GT(PeakOfFirst(mixed.back(), mixed.back().size()), 0.19f * kAmplitude);
}

// The table rows, the channels' records and the clip overload from a script.
TEST_F(AudioManagerTest, ScriptsReadRowsAndChannelsAndPlayAClipOnAChannel) {
    engine::lua::LuaState lua;
    engine::reflect::OpenScripts(lua);
    // A Lua assert that fails raises an error and so an exception here, which turns each script
    // check into a test failure.
    EXPECT_NO_THROW(lua.DoString(R"(
        local audio = AudioManager.instance
        local row = audio:GetAudioData("bgm_b")
        assert(row.name == "music_b" and row.soundType == SoundType.BGM and row.loop)
        assert(math.abs(row.volume - 0.8) < 1e-6)
        assert(audio:GetAudioData("nothing").sn == "")
        local channel = audio:Play("click", "UIMain", -1, -1, false)
        local info = audio:GetAudioSourceInfo(channel)
        assert(info.sn == "click" and info.moduleName == "UIMain" and info.source.isPlaying)
        assert(math.abs(info.originVolume - 0.6) < 1e-6 and info.volumeFactor == 1)
        assert(audio:GetAudioSourceInfo(10) == nil and audio:GetAudioSourceInfo(-1) == nil)
    )",
                                 "audio"));
    auto clip = engine::testing::ClipOf(
        "loose",
        engine::testing::FloatWav(48000, 1, 4800, engine::testing::Sine(440, 48000, 0.5f)));
    engine::lua::SetGlobal(lua, "loose", clip.get());
    // This overload takes the channel, clip, id, module, loop flag and volume directly and needs
    // no table row: "loose" is not in the table.
    lua.DoString("AudioManager.instance:Play(5, loose, 'loose', 'UIMain', true, 0.5)", "clip");
    EXPECT_EQ(ClipOn(5), "loose");
    EXPECT_TRUE(Channel(5).isPlaying());
    EXPECT_TRUE(Channel(5).loop());
    EXPECT_FLOAT_EQ(Channel(5).volume(), 0.5f);
    EXPECT_EQ(audio->GetAudioSourceInfo(5)->sn, "loose");
    // The test owns the clip, which dies before the fixture does, so the channel has to let go of
    // it first.
    audio->ClearAllClip();
}

TEST_F(AudioManagerTest, SameMusicMovesToTheNewModuleWithoutRestart) {
    audio->Play("bgm_a", "UILogin", -1, -1, false);
    Frames(8, 0.25);
    const auto position = Channel(0).timeSamples();
    // Eight frames of 0.25 s are 2 s, or 96000 samples at 48 kHz, halfway through the 4 s clip. A
    // restart would put the position back to 0.
    EXPECT_EQ(position, 2 * 48000);
    EXPECT_EQ(audio->Play("bgm_a", "UIMain", -1, -1, false), 0);
    EXPECT_EQ(audio->currBgmModule(), "UIMain");
    EXPECT_FALSE(audio->isBgmFadeOut());
    EXPECT_EQ(Channel(0).timeSamples(), position);
    Frames(1, 0.25);
    // One frame further, 0.25 * 48000 = 12000 samples, shows that the music ran on without a gap.
    EXPECT_EQ(Channel(0).timeSamples(), position + 12000);
    EXPECT_FLOAT_EQ(Channel(0).volume(), 1);
}

TEST_F(AudioManagerTest, LaterRequestsDuringAFadeOutReplaceTheWaitingMusic) {
    // The last argument skips the fades, so bgm_a starts at full volume.
    audio->Play("bgm_a", "UILogin", -1, -1, true);
    Frames(6, 0.25);
    audio->Play("bgm_b", "UILogin", -1, -1, false);
    Frames(1, 0.25);
    // Takes the place of bgm_b, which is never heard. The fade-out is not begun anew: one frame
    // has passed, and three more end it.
    audio->Play("bgm_c", "UILogin", -1, 0.5f, false);
    EXPECT_EQ(audio->currBgmSn(), "bgm_c");
    audio->Play("bgm_c", "UIMain", -1, 0.9f, false);  // a repeat changes only the module
    EXPECT_EQ(audio->nextBgmModule(), "UIMain");
    EXPECT_FLOAT_EQ(Channel(0).volume(), 0.75f);  // the fade-out goes on
    Frames(3, 0.25);
    EXPECT_EQ(ClipOn(0), "music_c");
    EXPECT_EQ(audio->GetAudioSourceInfo(0)->moduleName, "UIMain");
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(0)->originVolume, 0.5f);
    // The first fade-in step at the volume of the first bgm_c request: 0.5 * 0.25 = 0.125. The 0.9
    // of the repeat has no effect.
    EXPECT_FLOAT_EQ(Channel(0).volume(), 0.125f);
}

TEST_F(AudioManagerTest, WaitingMusicThatCannotPlayFadesTheOldBackIn) {
    audio->Play("bgm_a", "UILogin", -1, -1, true);
    audio->Play("bgm_b", "UIGone", -1, -1, false);  // not checked until the fade-out ends
    manager->AddModuleRef("UIGone");
    audio->Play("bgm_b", "UIGone", -1, -1, false);
    // The module is gone again before the fade-out ends, which is when it is looked up.
    manager->DelModuleRef("UIGone");
    Frames(4, 0.25);
    EXPECT_EQ(ClipOn(0), "music_a");
    EXPECT_TRUE(audio->isBgmFadeIn());
    // The old music turns round in the same frame: its fade-out reaches 0 and the fade-in counts
    // that frame's 0.25 s.
    EXPECT_FLOAT_EQ(Channel(0).volume(), 0.25f);
}

TEST_F(AudioManagerTest, ImmediateMusicAndStopOfChannelZeroEndTheFade) {
    audio->Play("bgm_a", "UILogin", -1, -1, true);
    audio->Play("bgm_b", "UILogin", -1, -1, false);
    Frames(1, 0.25);
    // The id is compared with what the channel really plays, not with the music waiting behind the
    // fade.
    audio->Stop(0, "bgm_b", "");  // channel 0 still has music_a: nothing happens
    EXPECT_TRUE(audio->isBgmFadeOut());
    // Stopping the music that is fading out also drops the one waiting, so bgm_b does not start
    // later.
    audio->Stop(0, "bgm_a", "");
    EXPECT_FALSE(Channel(0).isPlaying());
    EXPECT_FALSE(audio->isBgmFadeOut());
    EXPECT_TRUE(audio->nextBgmSn().empty());
    EXPECT_EQ(audio->fadeTime(), 0);
    EXPECT_EQ(audio->Play("bgm_c", "UIMain", 0, 1, true), 0);
    EXPECT_EQ(ClipOn(0), "music_c");
    // Off here although the row of bgm_c asks for a loop.
    EXPECT_FALSE(Channel(0).loop());
}

TEST_F(AudioManagerTest, EffectsTakeTheFirstIdlePoolChannelOrCutChannelTwo) {
    // Fills channels 2 to 9 in order; each clip lasts 5 s, so none falls idle during the test.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(audio->Play("long", "UIMain", -1, -1, false), 2 + i);
    Frames(1, 0.25);
    const auto before = Channel(2).timeSamples();
    EXPECT_GT(before, 0);
    // With the pool full, channel 2 is cut and starts the new clip from sample 0; channel 1 is
    // left alone even though it is idle.
    EXPECT_EQ(audio->Play("click", "UIMain", -1, -1, false), 2);
    EXPECT_EQ(ClipOn(2), "click");
    EXPECT_EQ(Channel(2).timeSamples(), 0);
    EXPECT_FALSE(Channel(1).isPlaying());
    audio->Stop(5, "", "long");
    EXPECT_EQ(audio->Play("click", "UIMain", -1, -1, false), 5);  // the first idle one
    // No time has passed, so the clicks on 2 and 5 still play and the pool counts as full again.
    EXPECT_EQ(audio->Play("click", "UIMain", -1, -1, false), 2);
}

TEST_F(AudioManagerTest, StopLeavesAReusedChannelPlaying) {
    EXPECT_EQ(audio->Play("long", "UIMain", -1, -1, false), 2);
    EXPECT_EQ(audio->Play("click", "UIMain", -1, -1, false), 3);
    Frames(1, 0.25);  // the 0.1 s click ends
    EXPECT_FALSE(audio->IsPlaying(3));
    // Channel 3 is idle again and gets reused, so a caller still holding the number 3 from the
    // click now points at another sound.
    EXPECT_EQ(audio->Play("hello", "UIMain", -1, -1, false), 3);
    // The second argument tests the table id, the third the clip name. Neither matches "hello", so
    // the late stops do no harm.
    audio->Stop(3, "click", "");
    audio->Stop(3, "", "click");
    EXPECT_TRUE(audio->IsPlaying(3));
    // An id without a row is reported and stops nothing. The check compares the full message, so a
    // change of its wording has to be made here too.
    audio->Stop(3, "nothing", "");
    EXPECT_EQ(console.texts(engine::LogLevel::Error).back(),
              "<AudioManager> 播放音乐错误，表格中不存在sn=nothing的数据");
    EXPECT_TRUE(audio->IsPlaying(3));
    audio->Stop(3, "hello", "");
    EXPECT_FALSE(audio->IsPlaying(3));
    audio->Stop(2, "", "");  // no test at all
    EXPECT_FALSE(audio->IsPlaying(2));
}

TEST_F(AudioManagerTest, FactorsAndMutesByKind) {
    audio->Play("bgm_a", "UILogin", -1, -1, true);
    const int effect = audio->Play("long", "UIMain", -1, 0.6f, false);
    // PlayVoice takes a clip key rather than a table id, which is why the record's sn stays empty.
    // The line lands in the effect pool on channel 3, not on channel 1.
    const int voice = audio->PlayVoice("hello", "UIMain", 0.4f);
    EXPECT_EQ(effect, 2);
    EXPECT_EQ(voice, 3);
    EXPECT_EQ(audio->GetAudioSourceInfo(voice)->sn, "");

    // Scales what is already playing: 0.6 * 0.5 = 0.3 and 0.4 * 0.5 = 0.2. The original volumes
    // are kept, so a later factor applies to them and not to the scaled value.
    audio->SetVolumeFactor(2, 0.5f);
    EXPECT_FLOAT_EQ(Channel(effect).volume(), 0.3f);
    EXPECT_FLOAT_EQ(Channel(voice).volume(), 0.2f);  // voice lines follow the effect kind
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(0)->volumeFactor, 1);
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(1)->volumeFactor, 1);
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(effect)->originVolume, 0.6f);
    EXPECT_EQ(audio->Play("click", "UIMain", -1, 0.8f, false), 4);
    // A sound started later takes on the factor as well: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Channel(4).volume(), 0.4f);

    // Kind 3 reaches channel 1 alone; the voice line playing in the pool keeps its 0.2.
    audio->SetVolumeFactor(3, 0.1f);
    EXPECT_FLOAT_EQ(audio->GetAudioSourceInfo(1)->volumeFactor, 0.1f);
    EXPECT_FLOAT_EQ(Channel(voice).volume(), 0.2f);

    struct MuteCase {
        int kind;
        std::vector<int> muted;
    };
    const MuteCase cases[] = {
        {1, {0}},
        {3, {1}},
        {2, {2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};  // any other code: every channel
    for (const auto& c : cases) {
        // Code 0 clears the mutes of the case before, so each case starts with every channel
        // audible.
        audio->Mute(0, false);
        audio->Mute(c.kind, true);
        for (int i = 0; i < audio->channelCount(); ++i) {
            const bool expected = std::find(c.muted.begin(), c.muted.end(), i) != c.muted.end();
            EXPECT_EQ(Channel(i).mute(), expected) << "kind " << c.kind << " channel " << i;
        }
    }
}

TEST_F(AudioManagerTest, UnknownIdsAndClosedModulesAreRefused) {
    EXPECT_EQ(audio->Play("", "UIMain", -1, -1, false), -1);
    EXPECT_EQ(audio->Play("nothing", "UIMain", -1, -1, false), -1);
    EXPECT_EQ(console.texts(engine::LogLevel::Error).back(),
              "<AudioManager> 播放音乐错误，表格中不存在id=nothing的数据");
    manager->DelModuleRef("UIMain");
    manager->DelModuleRef("UIMain");
    // Stops the test if a reference is left, since the refusal below would then not be tested.
    ASSERT_FALSE(manager->ContainModule("UIMain"));
    EXPECT_EQ(audio->Play("click", "UIMain", -1, -1, false), -1);
    EXPECT_EQ(Warnings().back(),
              "<AudioManager> 播放音效click时，不存在模块UIMain。如果模块切换过快，属于正常，否则请"
              "检查！");
    EXPECT_FALSE(audio->IsPlaying(2));
    // UILogin is still registered, so the refusal comes from the unknown clip key.
    EXPECT_EQ(audio->PlayVoice("no_such_key", "UILogin", 1), -1);
}

TEST_F(AudioManagerTest, PauseResumeAndClearAllClip) {
    audio->Play("long", "UIMain", -1, -1, false);
    audio->Pause(2);
    Frames(1, 0.25);
    // A paused channel does not advance; after Resume one frame moves it by 0.25 * 48000 = 12000
    // samples.
    EXPECT_EQ(Channel(2).timeSamples(), 0);
    audio->Resume(2);
    Frames(1, 0.25);
    EXPECT_EQ(Channel(2).timeSamples(), 12000);
    audio->ClearAllClip();
    EXPECT_FALSE(audio->IsPlaying(2));
    // Clearing does more than stop: the channel no longer refers to its clip.
    EXPECT_EQ(Channel(2).clip(), nullptr);
}

// Frames of 1/64 s: 0.3 s have passed in the 20th frame after the click,
// not in the 19th. A press (5) and a release (6) play nothing here.
TEST_F(AudioManagerTest, PlaySoundPlaysAtItsTriggerAfterItsDelay) {
    auto* panel = engine::SceneObject::Create("UIMain");
    panel->AddComponent<ResModuleUtility>()->moduleName = "UIMain";
    auto* button = engine::SceneObject::Create("Button");
    button->SetParent(panel);
    auto* sound = button->AddComponent<PlaySound>();
    // 4 plays on a click, so the press and release sent below start neither a sound nor a delay.
    sound->trigger = 4;
    sound->soundSn = "click";
    sound->delayTime = 0.3f;
    engine::PointerEventData data;
    sound->OnPointerDown(data);
    sound->OnPointerUp(data);
    // The second round shows that each click starts a delay of its own.
    for (int click = 0; click < 2; ++click) {
        sound->OnPointerClick(data);
        // 19 / 64 = 0.297 s is just short of the delay and 20 / 64 = 0.3125 s just past it. Frames
        // of 1/64 s add up exactly in binary, so no rounding can shift the result by a frame.
        Frames(19, 1.0 / 64);
        EXPECT_FALSE(audio->IsPlaying(2)) << click;
        Frames(1, 1.0 / 64);
        EXPECT_TRUE(audio->IsPlaying(2)) << click;
        Frames(10, 1.0 / 64);  // the 0.1 s click ends
        EXPECT_FALSE(audio->IsPlaying(2)) << click;
    }
    // Nothing here sets the name on the sound; it comes from the ResModuleUtility on the parent
    // panel.
    EXPECT_EQ(sound->moduleName, "UIMain");
}

// The delay outlives the object: a sound on disabling, or one whose object
// is destroyed in the meantime, still plays when the delay ends.
TEST_F(AudioManagerTest, ADelayedPlaySoundOutlivesItsObject) {
    for (const bool destroy : {false, true}) {
        auto* panel = engine::SceneObject::Create("UIMain");
        panel->AddComponent<ResModuleUtility>()->moduleName = "UIMain";
        auto* sound = engine::SceneObject::Create("Closing", panel)->AddComponent<PlaySound>();
        // 3 plays when the object is disabled, which switching off the parent panel brings about.
        sound->trigger = 3;
        sound->soundSn = "long";
        sound->delayTime = 0.3f;
        panel->SetActive(false);
        // The second round destroys the sound while its delay runs, so the id and module name must
        // not be read from it afterwards.
        if (destroy) engine::Object::DestroyImmediate(panel);
        Frames(19, 1.0 / 64);
        EXPECT_NE(ClipOn(2), "long") << destroy;
        Frames(1, 1.0 / 64);
        EXPECT_EQ(ClipOn(2), "long") << destroy;
        EXPECT_EQ(audio->GetAudioSourceInfo(2)->moduleName, "UIMain");
        // Empties channel 2; otherwise the next round would still find "long" there before its
        // delay is over.
        audio->ClearAllClip();
    }
}

TEST_F(AudioManagerTest, PlaySoundTriggersAndAMissingModuleHandle) {
    auto* stray = engine::SceneObject::Create("Stray");
    auto* sound = stray->AddComponent<PlaySound>();
    sound->soundSn = "click";
    sound->trigger = 3;
    // Without a panel above it there is no module to find: an error is logged, and the manager
    // then refuses the empty name with a warning.
    stray->SetActive(false);
    EXPECT_EQ(console.texts(engine::LogLevel::Error).back(),
              "<PlaySound> 播放音效时，缺少资源管理器ResModuleUtility, 名称：Stray");
    EXPECT_EQ(
        Warnings().back(),
        "<AudioManager> 播放音效click时，不存在模块。如果模块切换过快，属于正常，否则请检查！");
    sound->moduleName = "UIMain";
    // 1 plays on enabling. With a module name set by hand, the missing panel no longer matters.
    sound->trigger = 1;
    stray->SetActive(true);
    EXPECT_EQ(ClipOn(2), "click");
    sound->trigger = 7;
    // The id passed in replaces soundSn. The click still holds channel 2, so the new sound goes to
    // channel 3.
    sound->OnTriggerAnim("long");
    EXPECT_EQ(sound->soundSn, "long");
    EXPECT_EQ(ClipOn(3), "long");
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

TEST_F(AudioManagerTest, AButtonClickPlaysItsSoundForItsModule) {
    auto* panel = engine::SceneObject::Create("UIMain");
    panel->AddComponent<ResModuleUtility>()->moduleName = "UIMain";
    auto* mod = panel->AddComponent<UIMod>();
    auto* button = engine::SceneObject::Create("Ok", panel)->AddComponent<UIButton>();
    button->soundSn = "click";
    // Within this frame the button finds the UIMod on its parent; nothing here assigns it.
    Frames(1, 0.25);
    ASSERT_EQ(button->uiMod.get(), mod);
    engine::PointerEventData data;
    button->OnPointerClick(data);
    EXPECT_EQ(ClipOn(2), "click");
    // The sound is booked under the panel's module, not under the button's own name.
    EXPECT_EQ(audio->GetAudioSourceInfo(2)->moduleName, "UIMain");
}

}  // namespace
}  // namespace client::testing
