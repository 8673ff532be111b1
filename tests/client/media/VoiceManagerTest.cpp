/*
 * Plays voice lines through VoiceManager on the audio channels of MediaFixture and compares two
 * views: which channels still sound, and what voiceByMould records per module and channel. The two
 * can differ, because an entry outlives its line and a line with character 0 may sound without an
 * entry. The constructor loads clips and the sound table first, then starts the managers, and
 * finally registers modules M and N, under which the tests play their lines.
 */
#include "client/media/VoiceManager.h"

#include <map>
#include <utility>

#include "tests/client/media/MediaFixture.h"

namespace client::testing {
namespace {

constexpr const char* kAudioTable =
    "sn\tnote\tname\ttype\tvolume\tloop\n"
    "boom\t-\tboom\t2\t1\t0\n";

class VoiceManagerTest : public MediaFixture {
  protected:
    VoiceManagerTest() {
        // The four long clips last 2 seconds, which is the value Play returns in the policy cases.
        // short_7 lasts 0.1, so a single frame of 0.25 seconds is enough to end it.
        for (const char* line : {"hi_7", "bye_7", "hi_8", "boom"}) Clip(line, 2);
        Clip("short_7", 0.1);
        Start(kAudioTable);
        VoiceManager::Init();
        voice = VoiceManager::instance.get();
        manager->AddModuleRef("M");
        manager->AddModuleRef("N");
        Frames(1, 0.25);
    }
    // Looks from channel 2 upwards, where the first voice line of a test lands. The channel must
    // also be playing, so a clip left on a finished channel does not count; -1 means the line is
    // not heard.
    int ChannelOf(const std::string& clip) const {
        for (int i = 2; i < audio->channelCount(); ++i) {
            if (Channel(i).isPlaying() && ClipOn(i) == clip) return i;
        }
        return -1;
    }
    VoiceManager* voice = nullptr;
};

TEST_F(VoiceManagerTest, PoliciesStopTheRightLines) {
    struct Case {
        const char* what;
        int firstChar;
        int secondChar;
        int secondType;
        const char* secondModule;
        bool firstStillPlays;
    };
    // The first line is always hi_7 in module M with type 0; the columns vary its character and
    // the second line. In the first row both are character 7 in M and the second has type 0, so
    // hi_7 must fall silent when bye_7 starts.
    const Case cases[] = {
        {"Normal of the same character stops the first", 7, 7, 0, "M", false},
        {"MoreNormal plays over it", 7, 7, 2, "M", true},
        {"Normal with character 0 stops nothing", 0, 0, 0, "M", true},
        {"Normal of another character keeps it", 7, 8, 0, "M", true},
        {"the same character in another module keeps it", 7, 7, 0, "N", true},
        {"StopAndPlay stops every tracked voice", 7, 8, 1, "N", false},
    };
    for (const auto& c : cases) {
        // Both calls are needed between cases: a voice with character 0 can be untracked, so
        // clearing the voice entries alone could leave it sounding into the next case.
        voice->ClearAll();
        audio->ClearAllClip();
        EXPECT_FLOAT_EQ(voice->Play("hi_7", "M", c.firstChar, 0, 1), 2) << c.what;
        EXPECT_FLOAT_EQ(voice->Play("bye_7", c.secondModule, c.secondChar, c.secondType, 1), 2)
            << c.what;
        EXPECT_EQ(ChannelOf("hi_7") != -1, c.firstStillPlays) << c.what;
        EXPECT_NE(ChannelOf("bye_7"), -1) << c.what;
    }
}

TEST_F(VoiceManagerTest, StaleEntriesLeaveAReusedChannelAlone) {
    voice->Play("short_7", "M", 7, 0, 1);
    ASSERT_EQ(voice->voiceByMould().at("M").at(2).voiceName, "short_7");
    Frames(1, 0.25);  // the line ends; its entry stays
    // Finished is judged by what the channel plays, since the entry for short_7 is still recorded
    // here.
    EXPECT_TRUE(voice->VoicePlayFinsh("M", "short_7"));
    // The sound takes over channel 2, which the stale entry still names. Stopping by channel
    // number alone would cut it off.
    ASSERT_EQ(audio->Play("boom", "M", -1, -1, false), 2);
    voice->Stop("M", 7);
    EXPECT_TRUE(audio->IsPlaying(2));
    EXPECT_EQ(voice->voiceByMould().at("M").size(), 1u);  // skipped and kept
    voice->ClearByMod("M", false);
    EXPECT_TRUE(audio->IsPlaying(2));
    EXPECT_TRUE(voice->voiceByMould().at("M").empty());
    // With false the module keeps an empty map; with true its key goes as well.
    voice->ClearByMod("M", true);
    EXPECT_FALSE(voice->voiceByMould().contains("M"));
}

TEST_F(VoiceManagerTest, TrackingAndQueries) {
    EXPECT_TRUE(voice->VoicePlayFinsh("never", "hi_7"));
    voice->Play("hi_7", "M", 7, 2, 0.5f);
    EXPECT_FLOAT_EQ(Channel(2).volume(), 0.5f);
    EXPECT_FALSE(voice->VoicePlayFinsh("M", "hi_7"));
    EXPECT_TRUE(voice->VoicePlayFinsh("M", "hi_8"));
    // A later line with character 0 on the same channel drops the entry.
    audio->Stop(2, "", "");
    voice->Play("hi_8", "M", 0, 2, 1);
    EXPECT_TRUE(voice->voiceByMould().at("M").empty());
    // Channel 2 is still held by the untracked hi_8, so this line gets another channel and its own
    // entry, which ClearAll then stops.
    voice->Play("hi_7", "N", 7, 2, 1);
    voice->ClearAll();
    EXPECT_TRUE(voice->voiceByMould().empty());
    EXPECT_EQ(ChannelOf("hi_7"), -1);
    EXPECT_EQ(ChannelOf("hi_8"), 2);  // untracked lines keep playing

    EXPECT_FLOAT_EQ(voice->VoiceClipLength("short_7", "M"), 0.1f);
    EXPECT_EQ(voice->VoiceClipLength("", "M"), 0);
    EXPECT_EQ(voice->VoiceClipLength("missing", "M"), 0);
}

// A new channel is always recorded, character 0 included; on a recorded
// channel character 0 removes the entry and any other character replaces it.
TEST_F(VoiceManagerTest, CheckAndSaveByCharacter) {
    struct Step {
        int channel, charSn;
        const char* line;
        std::map<int, std::pair<int, std::string>> after;  // channel → character, line
    };
    const Step steps[] = {
        {2, 0, "hi_7", {{2, {0, "hi_7"}}}},
        {2, 0, "hi_8", {}},
        {3, 7, "hi_7", {{3, {7, "hi_7"}}}},
        {3, 8, "hi_8", {{3, {8, "hi_8"}}}},
        {4, 0, "bye_7", {{3, {8, "hi_8"}}, {4, {0, "bye_7"}}}},
        {3, 0, "bye_7", {{4, {0, "bye_7"}}}},
    };
    // The steps build on one another. Channel 3 goes from 7 to 8 by replacement and is still there
    // when channel 4 is added; the last step removes it and leaves channel 4.
    for (const Step& step : steps) {
        voice->CheckAndSave("M", step.channel, step.line, step.charSn, 0);
        std::map<int, std::pair<int, std::string>> recorded;
        for (const auto& [channel, info] : voice->voiceByMould().at("M")) {
            recorded[channel] = {info.charSn, info.voiceName};
        }
        EXPECT_EQ(recorded, step.after) << step.channel << " " << step.charSn;
    }
}

TEST_F(VoiceManagerTest, MissingClipsAndEmptyModules) {
    EXPECT_EQ(voice->Play("missing", "M", 7, 0, 1), 0);
    EXPECT_EQ(console.texts(engine::LogLevel::Warning).back(),
              "语音ID：missing 语音不存在,@策划，检查表配置 或 语音文件。");
    EXPECT_FALSE(voice->voiceByMould().contains("M"));
    EXPECT_EQ(voice->Play("hi_7", "", 7, 0, 1), 0);  // loads need a module
    voice->CheckAndSave("", 2, "hi_7", 7, 0);
    EXPECT_EQ(console.texts(engine::LogLevel::Error).back(), "传入空字符模块的语音：hi_7");
    EXPECT_TRUE(voice->voiceByMould().empty());
}

}  // namespace
}  // namespace client::testing
