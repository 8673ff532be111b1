/*
 * Drives the VideoManager through simulated frames and checks its records, players, log lines and
 * edge bars. A test writes a clip, opens or plays a table id, advances time with Frames, then
 * reads the VideoData record that the manager keeps changing in place. The watchdog is exercised
 * with a file that does not exist and with reads made to stall, and its work is recognised by the
 * error lines it logs. Expected frame counts follow from the clip length and the frame time, so
 * changing either means working out the bounds again.
 */
#include "client/media/VideoManager.h"
#include "client/media/VideoSceneLayout.h"

#include "engine/lua/Lua.h"
#include "engine/platform/Md5.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Module.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/controls/Button.h"
#include "tests/client/media/MediaFixture.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace client::testing {
namespace {

// Table ids and player numbers are separate: an id takes the first free player, and they agree in
// many tests just because ids are opened in order from 1 on an empty pool. The looping test shows
// the difference, with id 10 on whichever player is free.
class VideoManagerTest : public MediaFixture {
  protected:
    // The order matters to the tests: the managers and the layout exist before the manager is
    // given its screen and table, and Init comes after both. No video is opened here, so a test
    // can still write its clip or set a fault plan first.
    VideoManagerTest() {
        std::filesystem::create_directories(root + "/Video");
        Start("sn\tnote\tname\ttype\tvolume\tloop\n");
        VideoSceneLayout::Build();  // the start scene's layout
        video = VideoManager::instance.get();
        auto* screen = engine::SceneObject::CreateWithNode<engine::RectNode>("Root");
        uiRoot = static_cast<engine::RectNode*>(screen->node());
        uiRoot->SetSizeDelta({1920, 1080});
        // A pivot of 0.5 on this width would put the left edge at -960, and the reset in the edge
        // test would no longer bring the bars to 0.
        uiRoot->SetPivot({0, 0});  // its left edge, the inset the edges reset to, at 0
        auto* maskObject = engine::SceneObject::Create("EdgeMask");
        mask = maskObject->AddComponent<EdgeMask>();
        for (auto* bar : {&mask->leftTrans, &mask->rightTrans, &mask->upTrans, &mask->downTrans}) {
            *bar = static_cast<engine::RectNode*>(
                engine::SceneObject::CreateWithNode<engine::RectNode>("Bar", maskObject)->node());
        }
        mask->uiRoot = uiRoot;
        video->SetScreen(uiRoot, mask, nullptr);
        // Nine ids for a pool of eight, so that id 9 is a valid row that still finds no free
        // player. They share one file name, which lets a single clip serve them.
        for (int sn = 1; sn <= 9; ++sn) video->AddVideoResmap({sn, "clip", false, 0, 1});
        video->AddVideoResmap({10, "clip", true, 0, 1});  // looping
        // No test writes a file of this name, so playing id 20 exercises an open that fails.
        video->AddVideoResmap({20, "missing", false, 0, 1});
        video->Init();
        Frames(1, 1.0 / 25);
    }
    // A short testsrc2 video in the source tree's Video folder.
    bool MakeClip(double seconds) {
        // The name has to match the "clip" of the table rows. The length is the caller's, since
        // the frame counts in the tests are derived from it.
        return engine::testing::MakeVideo(root + "/Video/clip.mp4", seconds, 160, 120, false);
    }
    // Gives the state changes logged so far, oldest first, so back() is the latest one. Other Info
    // lines are dropped by the prefix, which stops just before the player number.
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const auto& line : console.texts(engine::LogLevel::Info)) {
            if (line.starts_with("<VideoManager>状态切换：videoItem")) out.push_back(line);
        }
        return out;
    }

    VideoManager* video = nullptr;
    engine::RectNode* uiRoot = nullptr;
    EdgeMask* mask = nullptr;
};

// Fills the pool, then tells apart two refusals that both return null: a known id with no free
// player, and an id that is not in the table. The error text is what distinguishes them.
TEST_F(VideoManagerTest, PoolOfEightAndRepeatedOpens) {
    ASSERT_TRUE(MakeClip(1));
    for (int sn = 1; sn <= 8; ++sn) {
        const VideoData* data = video->DoInit(sn, true);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->itemID, sn);
        EXPECT_EQ(data->itemType, VideoType::idle);
    }
    EXPECT_EQ(video->DoInit(9, true), nullptr);
    EXPECT_EQ(Errors().back(), "<VideoManager>当前无空闲视频播放器！");
    EXPECT_EQ(video->GetEmptyVideo(), nullptr);
    EXPECT_EQ(video->DoInit(99, true), nullptr);
    EXPECT_EQ(Errors().back(), "<VideoManager>视频表中不存在ID为：99 的视频！");

    // Opening an id again hands back the record it already has, with a warning, even though the
    // pool is full. DOPlay on an opened id takes the same record silently and moves it from idle
    // to ready.
    EXPECT_EQ(video->DoInit(3, true)->itemID, 3);
    EXPECT_EQ(console.texts(engine::LogLevel::Warning).back(),
              "<VideoManager>视频表中ID为：3 的视频已经加载过！");
    const auto warnings = console.texts(engine::LogLevel::Warning).size();
    EXPECT_EQ(video->DOPlay(3, true, nullptr)->itemID, 3);  // opened already: no warning
    EXPECT_EQ(console.texts(engine::LogLevel::Warning).size(), warnings);
    EXPECT_EQ(video->GetDataByID(3)->itemType, VideoType::ready);
    EXPECT_EQ(States().back(), "<VideoManager>状态切换：videoItem3  转换状态为：ready");

    // Freeing player 3 makes it the one free player among eight. After ClearAll the search starts
    // from the lowest number again, hence 1.
    video->Clear(3);
    EXPECT_EQ(video->GetEmptyVideo()->itemID, 3);
    EXPECT_EQ(video->GetDataByID(3)->videoSn, 0);
    video->ClearAll();
    EXPECT_EQ(video->GetEmptyVideo()->itemID, 1);
    // The unknown id 99 keeps its place in the result as a null entry, so positions in the list
    // match positions in the request.
    EXPECT_EQ(video->DoInitList({1, 99, 2}).size(), 3u);
}

// Created without opening or starting by themselves, not looping, with the
// alternative decoding interface and RGBA textures; an open keeps that.
TEST_F(VideoManagerTest, PlayersKeepTheirCreationOptions) {
    ASSERT_TRUE(MakeClip(1));
    video->DoInit(1, true);
    for (int id = 1; id <= VideoManager::_VIDEOLIMIT; ++id) {
        const engine::VideoPlayer& player = *video->GetDataByID(id)->itemPlayer;
        const engine::VideoPlayerOptions& options = player.options();
        EXPECT_FALSE(options.autoOpen) << id;
        EXPECT_FALSE(options.autoStart) << id;
        EXPECT_FALSE(options.loop) << id;
        EXPECT_EQ(options.decodingInterface, 2) << id;
        EXPECT_FALSE(options.yuv420) << id;
        EXPECT_EQ(player.isOpen(), id == 1) << id;
        EXPECT_FALSE(player.isPlaying()) << id;
    }
}

// Follows the normal path from ready through play to finish at 25 frames per second, with the
// callbacks counted along the way.
TEST_F(VideoManagerTest, AFiveSecondVideoStartsOnceEndsOnceAndFinishes) {
    ASSERT_TRUE(MakeClip(5));
    VideoData* data = video->DOPlay(1, true, nullptr);
    ASSERT_NE(data, nullptr);
    int starts = 0, ends = 0;
    // Adding the id checks two things at once: the total is 1 only if player 1 reported a single
    // time. A second call would make it 2.
    data->onStart = [&](int id) { starts += id; };
    data->onEnd = [&](int id) { ends += id; };
    int frames = 0;
    // The cap of 175 frames is two seconds more than the clip needs, so a video that fails to end
    // makes the checks below fail instead of looping forever.
    for (; frames < 25 * 7 && data->itemType != VideoType::finish; ++frames) {
        Frames(1, 1.0 / 25);
        if (frames == 25) {
            EXPECT_EQ(data->itemType, VideoType::play);
            EXPECT_TRUE(video->IsPlaying());
            EXPECT_TRUE(video->_playerControl->activeSelf());  // full screen: the skip shows
            EXPECT_EQ(video->GetVideoLen(1), 5);
        }
    }
    // Five seconds at 25 frames per second is 125 frames; the margin of 3 allows for the frames
    // spent starting and ending.
    EXPECT_NEAR(frames, 25 * 5, 3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->itemType, VideoType::finish);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_FALSE(video->_playerControl->activeSelf());
    // Id 7 is in the table but was not opened in this test, and its length reads as 0.
    EXPECT_EQ(video->GetVideoLen(7), 0);
}

// The layout's skip control shows over a full-screen video and stops it; the
// players live under MediaParent, stretched over the screen.
TEST_F(VideoManagerTest, TheSkipControlStopsTheFullScreenVideo) {
    ASSERT_TRUE(MakeClip(2));
    VideoData* data = video->DOPlay(1, true, nullptr);
    EXPECT_EQ(data->itemPlayer->sceneObject()->parent(), video->_mediaParent.get());
    EXPECT_EQ(video->_player->player(), data->itemPlayer.get());
    Frames(5, 1.0 / 25);
    ASSERT_EQ(data->itemType, VideoType::play);
    engine::SceneObject* skip = video->_playerControl->Find("SkipBtn");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->activeInHierarchy());
    // Raising the event runs the click's listeners at once. No frame is run before the checks, so
    // the stop, the hiding of the control and the release of the display must all happen within
    // the click.
    skip->GetComponent<engine::Button>()->onClick().Raise();
    EXPECT_EQ(data->itemType, VideoType::finish);
    EXPECT_FALSE(video->_playerControl->activeSelf());
    EXPECT_EQ(video->_player->player(), nullptr);
}

// The scripts hold the manager's own records: callbacks set from Lua are
// called with the player number, and the record passed back pauses that player.
TEST_F(VideoManagerTest, ScriptsPlayPauseAndFollowAVideoThroughItsRecord) {
    ASSERT_TRUE(MakeClip(1));
    engine::lua::LuaState lua;
    engine::reflect::OpenScripts(lua);
    // The names without "local" are globals, so the later chunks can still reach data, starts and
    // ends. The list is indexed from 0, and the unknown id 99 leaves nil at index 1.
    lua.DoString(R"(
        local manager = VideoManager.instance
        starts, ends = 0, 0
        data = manager:DOPlay(1, true, nil)
        data.onStart = function(id) starts = starts + id end
        data.onEnd = function(id) ends = ends + id end
        same = manager:GetDataByID(data.itemID) == data
        missing = manager:DoInit(99, true)
        list = manager:DoInitList({2, 99, 3})
    )",
                 "script");
    EXPECT_TRUE(lua.GetValue("same").As<bool>());
    EXPECT_NO_THROW(
        lua.DoString("assert(missing == nil and list.Length == 3 and list[1] == nil "
                     "and list[2].videoSn == 3)",
                     "check"));
    // Ten frames are 0.4 s of the one-second clip, so it has started but not ended when the script
    // pauses it. The 50 frames after resuming outlast the remaining 0.6 s.
    Frames(10, 1.0 / 25);
    ASSERT_EQ(lua.GetValue("starts").As<int>(), 1);
    lua.DoString("VideoManager.instance:SetPauseOrPlay(true, data)", "pause");
    EXPECT_EQ(video->GetDataByID(1)->itemType, VideoType::pause);
    lua.DoString("VideoManager.instance:SetPauseOrPlay(false, data)", "resume");
    Frames(25 * 2, 1.0 / 25);
    EXPECT_EQ(lua.GetValue("ends").As<int>(), 1);
    EXPECT_NO_THROW(lua.DoString("assert(data.itemType == VideoType.finish)", "state"));
    // The watchdog's counters read, and the record reset and cleared, from the scripts.
    video->DOPlay(2, false, nullptr);
    // Five frames with a moving picture leave the running timers above 0, while the reopen count
    // and the wait timer stay at 0. Reset zeroes the video timer and the custom flag but keeps the
    // id; Clear drops the id too.
    Frames(5, 1.0 / 25);
    EXPECT_NO_THROW(lua.DoString(R"(
        local d = VideoManager.instance:GetDataByID(2)
        assert(d.protVideoTimer > 0 and d.protStartTimer > 0 and d.prevFrameTime > 0)
        assert(d.protResetIndex == 0 and d.protWaitTimer == 0)
        d.isCustom = true
        d:Reset()
        assert(d.protVideoTimer == 0 and not d.isCustom and d.videoSn == 2)
        d:Clear()
        assert(d.videoSn == 0 and d.isFirst)
    )",
                                 "counters"));
}

// A speed of 0 reaches the record as an ordinary pause and 1 as a resume. The ten frames in
// between must leave the position unchanged, which shows that the picture itself is held and not
// just the state.
TEST_F(VideoManagerTest, TimeSpeedZeroPausesAndOneResumes) {
    ASSERT_TRUE(MakeClip(3));
    VideoData* data = video->DOPlay(1, false, nullptr);
    Frames(10, 1.0 / 25);
    ASSERT_EQ(data->itemType, VideoType::play);
    video->SetTimeSpeed(0);
    EXPECT_EQ(data->itemType, VideoType::pause);
    const auto held = data->itemPlayer->currentTimeMs();
    Frames(10, 1.0 / 25);
    EXPECT_EQ(data->itemPlayer->currentTimeMs(), held);
    video->SetTimeSpeed(1);
    EXPECT_EQ(data->itemType, VideoType::play);
    Frames(5, 1.0 / 25);
    EXPECT_GT(data->itemPlayer->currentTimeMs(), held);
    video->DOStop(1);
    EXPECT_EQ(data->itemType, VideoType::finish);
}

// No clip is made. Over 100 frames, 4 s, the watchdog reopens the file twice and then ends the
// video once by its length rule. The record finishes as empty, the state of a freed player, where
// a video that played through is left at finish.
TEST_F(VideoManagerTest, AFileThatDoesNotOpenIsEndedByTheOverrunRule) {
    VideoData* data = video->DOPlay(20, true, nullptr);
    ASSERT_NE(data, nullptr);
    int ends = 0;
    data->onEnd = [&](int) { ++ends; };
    Frames(25 * 4, 1.0 / 25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->itemType, VideoType::empty);
    const auto errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "<VideoManager>执行视频保护机制：检测视频总时长！"),
              1);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                // These lines end in a running count, so they are matched by their
                                // start; the overrun line above has no such tail and is compared
                                // whole.
                                return e.starts_with("<VideoManager>执行视频重启机制");
                            }),
              2);  // reopened after each second without a frame until the length ran out
}

// Counts by prefix because the reopening lines differ in their last part, the number of the
// attempt.
int Count(const std::vector<std::string>& lines, std::string_view prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.starts_with(prefix); }));
}

// Stops right before the attempt number, so tests can append "1（次）" or "3（次）" to name a particular
// reopening.
constexpr std::string_view kReopened = "<VideoManager>执行视频重启机制：检测视频卡帧重启：";

// The read stalls at 1 s; a second later the file is reopened and the
// picture goes on at the time that has passed since the video started.
TEST_F(VideoManagerTest, AStallIsReopenedAndResumesAtTheElapsedTime) {
    ASSERT_TRUE(MakeClip(4));
    // Set before DOPlay, so that the first playback already runs under the plan.
    video->faults =
        std::make_shared<engine::VideoFaults>(engine::VideoFaultPlan{.stallAtMs = 1000});
    VideoData* data = video->DOPlay(1, false, nullptr);
    int frames = 0;
    while (Count(Errors(), kReopened) == 0 && frames < 25 * 4) {
        Frames(1, 1.0 / 25);
        ++frames;
    }
    ASSERT_EQ(Errors().back(), std::string(kReopened) + "1（次）");
    EXPECT_GE(frames, 25 * 2 - 1);  // a second of frames, then more than a second without
    float seekedTo = 0;
    for (int i = 0; i < 10 && seekedTo == 0; ++i) {
        Frames(1, 1.0 / 25);
        // Waits for the record to be back in play after the reopening and takes its elapsed time
        // as the point where the picture should resume. Past 2000 is expected: one second played
        // plus more than one second stalled.
        if (data->itemType == VideoType::play && data->protStartTimer > 1000) {
            seekedTo = data->protStartTimer;
        }
    }
    ASSERT_GT(seekedTo, 2000);
    EXPECT_EQ(data->itemPlayer->opens(), 2);
    Frames(2, 1.0 / 25);
    // Two frames of 40 ms have run since the time was taken, hence 80; the tolerance is another
    // two frames either way.
    EXPECT_NEAR(double(data->itemPlayer->currentTimeMs()), seekedTo + 80, 80);
    // The picture after the reopening is the file's own frame at that time.
    const auto md5s =
        engine::testing::FrameMd5s(root + "/Video/clip.mp4", "-pix_fmt rgba -sws_flags bicubic");
    // Turns the time of the shown frame into an index at 25 frames per second: 2.2 s gives 55.
    // Rounding is needed because a product slightly under 55 would otherwise be cut to 54 and pick
    // the wrong picture.
    const auto shownAt = std::size_t(std::lround(data->itemPlayer->frame()->time * 25));
    ASSERT_LT(shownAt, md5s.size());
    EXPECT_EQ(engine::Md5::OfBytes(data->itemPlayer->ShownBytes()), md5s[shownAt]);
    int ends = 0;
    data->onEnd = [&](int) { ++ends; };
    Frames(25 * 3, 1.0 / 25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->itemType, VideoType::finish);
    // Still one: the picture kept moving after the reopening, so the watchdog did not act again
    // before the end.
    EXPECT_EQ(Count(Errors(), kReopened), 1);
}

// Every open stalls: three reopenings, then the length runs out without a picture.
TEST_F(VideoManagerTest, AStallThatLastsIsReopenedThreeTimesOnly) {
    ASSERT_TRUE(MakeClip(5));
    // 100 stalls are far more than the four opens made here, the first and three reopenings, so
    // the plan does not run out. At 400 ms each open still shows some picture before it stops.
    video->faults = std::make_shared<engine::VideoFaults>(
        engine::VideoFaultPlan{.stallAtMs = 400, .stalls = 100});
    VideoData* data = video->DOPlay(1, false, nullptr);
    int ends = 0;
    data->onEnd = [&](int) { ++ends; };
    Frames(25 * 7, 1.0 / 25);
    EXPECT_EQ(Count(Errors(), kReopened), 3);
    // The third reopening is also the last error logged, so the end that follows adds no error
    // line of its own.
    EXPECT_EQ(Errors().back(), std::string(kReopened) + "3（次）");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->itemType, VideoType::finish);
}

TEST_F(VideoManagerTest, EdgesForAWideScreen) {
    struct Case {
        float width, height, x, y;
    };
    // Offsets are half of what a 16:9 picture leaves free. At 2340 x 1080 the picture is 1920
    // wide, so (2340 - 1920) / 2 = 210 at each side; at 1600 x 1200 it is 900 high, so (1200 -
    // 900) / 2 = 150 above and below.
    const Case cases[] = {{1920, 1080, 0, 0}, {2340, 1080, 210, 0}, {1600, 1200, 0, 150}};
    for (const auto& c : cases) {
        uiRoot->SetSizeDelta({c.width, c.height});
        EXPECT_FLOAT_EQ(video->GetOffsetX(), c.x) << c.width;
        EXPECT_FLOAT_EQ(video->GetOffsetY(), c.y) << c.width;
    }
    uiRoot->SetSizeDelta({2340, 1080});
    video->SetVideoOffsetSize();
    EXPECT_EQ(mask->leftTrans->anchoredPosition(), engine::Vector2(210, 0));
    EXPECT_TRUE(mask->rightTrans->sceneObject()->activeSelf());
    EXPECT_FALSE(mask->upTrans->sceneObject()->activeSelf());
    uiRoot->SetSizeDelta({1600, 1200});
    video->SetVideoOffsetSize();
    // The lower bar is offset by a negative y, while the left bar's x is positive.
    EXPECT_EQ(mask->downTrans->anchoredPosition(), engine::Vector2(0, -150));
    EXPECT_TRUE(mask->upTrans->sceneObject()->activeSelf());
    mask->SetEdgeWidth(EdgeMask::kReset);  // back to the root's left inset, here 0
    EXPECT_FALSE(mask->leftTrans->sceneObject()->activeSelf());
    EXPECT_FALSE(mask->downTrans->sceneObject()->activeSelf());
    // A fractional width is rounded up to a whole unit, 12.2 to 13.
    mask->SetEdgeWidth(12.2f);
    EXPECT_EQ(mask->leftTrans->anchoredPosition(), engine::Vector2(13, 0));
}

// Busy players are stopped, closed and freed; the id opens afresh afterwards.
TEST_F(VideoManagerTest, ClearAndClearAllFreeBusyPlayers) {
    ASSERT_TRUE(MakeClip(3));
    // Brings three players into different states, playing, paused and opened without playing, so
    // that Clear meets the first and ClearAll the other two.
    VideoData* playing = video->DOPlay(1, false, nullptr);
    VideoData* paused = video->DOPlay(2, false, nullptr);
    video->DoInit(3, false);
    Frames(5, 1.0 / 25);
    ASSERT_EQ(playing->itemType, VideoType::play);
    video->SetPauseOrPlay(true, paused);
    ASSERT_EQ(paused->itemType, VideoType::pause);

    video->Clear(1);
    EXPECT_EQ(playing->itemType, VideoType::empty);
    EXPECT_FALSE(playing->itemPlayer->isOpen());
    EXPECT_FALSE(playing->itemPlayer->isActiveAndEnabled());
    EXPECT_EQ(playing->videoSn, 0);
    EXPECT_EQ(States().back(), "<VideoManager>状态切换：videoItem1  转换状态为：empty");
    video->ClearAll();
    for (int id : {2, 3}) {
        const VideoData* data = video->GetDataByID(id);
        EXPECT_EQ(data->itemType, VideoType::empty) << id;
        EXPECT_FALSE(data->itemPlayer->isOpen()) << id;
    }
    const auto warnings = console.texts(engine::LogLevel::Warning).size();
    // Id 2 was on player 2 before. Now it takes player 1, the first free one, and the absence of a
    // new warning shows that its earlier opening was forgotten.
    EXPECT_EQ(video->DoInit(2, false)->itemID, 1);  // not remembered as opened
    EXPECT_EQ(console.texts(engine::LogLevel::Warning).size(), warnings);
    Frames(25 * 2, 1.0 / 25);  // nothing left running ends or overruns
    EXPECT_FALSE(video->IsPlaying());
}

// With frames of 1/32 s the wait reaches exactly 1 s after 32 frames without
// a new picture; the reopening comes on the frame after it passes 1 s.
TEST_F(VideoManagerTest, AStallIsReopenedOneSecondAfterThePictureStopped) {
    ASSERT_TRUE(MakeClip(4));
    video->faults =
        std::make_shared<engine::VideoFaults>(engine::VideoFaultPlan{.stallAtMs = 1000});
    VideoData* data = video->DOPlay(1, false, nullptr);
    // Starting at -1 makes the first reading count as a move even when the position is 0.
    std::int64_t shown = -1;
    int lastMove = 0, frame = 0;
    while (frame < 32 * 4) {
        // 1/32 has an exact binary form, so 32 of these steps add up to 1 s without rounding,
        // which makes an exact frame count possible below.
        Frames(1, 1.0 / 32);
        ++frame;
        if (Count(Errors(), kReopened) > 0) break;  // the reopened player starts at 0
        if (data->itemPlayer->currentTimeMs() != shown) {
            shown = data->itemPlayer->currentTimeMs();
            lastMove = frame;
        }
    }
    ASSERT_EQ(Count(Errors(), kReopened), 1);
    // Makes sure the picture had really been moving before the stall, so that the last move is not
    // just the start of the clip.
    EXPECT_GT(shown, 500);
    // 32 frames bring the wait to 1 s, the 33rd passes it, and the 34th reopens the file.
    EXPECT_EQ(frame - lastMove, 34);
}

// The normal end only hides the full-screen picture: a looping video on a
// display of the scripts' own goes on.
TEST_F(VideoManagerTest, ALoopingVideoOnACustomDisplayGoesOnAfterItsEnd) {
    ASSERT_TRUE(MakeClip(1));
    auto* custom = engine::SceneObject::CreateWithNode<engine::RectNode>("Custom");
    auto* display = custom->AddComponent<engine::VideoDisplay>();
    VideoData* data = video->DOPLayByCustom(10, custom, false);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isCustom);
    int ends = 0;
    data->onEnd = [&](int) { ++ends; };
    Frames(25 * 2, 1.0 / 25);
    // Two seconds cover the one-second clip about twice, yet the end is reported once: later
    // rounds of the loop do not call onEnd again.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->itemType, VideoType::finish);
    EXPECT_TRUE(data->itemPlayer->isPlaying());
    EXPECT_EQ(display->player(), data->itemPlayer.get());
    const auto before = data->itemPlayer->currentTimeMs();
    Frames(5, 1.0 / 25);
    // Compared for difference, not for growth, because the loop may have wrapped to a smaller
    // position within these five frames.
    EXPECT_NE(data->itemPlayer->currentTimeMs(), before);
    EXPECT_EQ(ends, 1);
    // An object without a VideoDisplay is refused with null, since it has nothing to show the
    // picture on.
    EXPECT_EQ(video->DOPLayByCustom(10, engine::SceneObject::Create("Bare"), false), nullptr);
}

// A root fitted to a 2340 x 1080 screen measures 1950 x 900 canvas units at
// scale 1.2; the edges are read in pixels, as on a phone.
TEST_F(VideoManagerTest, EdgesOfARootOnAFittedCanvasAreInPixels) {
    // The resolution is shared by the whole process, so it is kept here and put back at the end.
    // The checks in between are EXPECTs, which let the test run on to that point after a failure;
    // an ASSERT would return before it.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetResolution(2340, 1080);
    engine::Screen::ApplyPendingChanges();
    auto* ui = engine::SceneObject::CreateWithNode<engine::RectNode>("UI");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->Fit();
    auto* root = engine::SceneObject::CreateWithNode<engine::RectNode>("FittedRoot", ui);
    auto* rect = static_cast<engine::RectNode*>(root->node());
    // Anchors at opposite corners with no extra size stretch the root over its parent, so its size
    // follows the fitted canvas.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    video->SetScreen(rect, mask, canvas);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.2f);
    EXPECT_NEAR(rect->rect().width, 1950, 1e-3);
    // In pixels the width is 1950 x 1.2 = 2340, giving (2340 - 1920) / 2 = 210. Worked out in
    // canvas units it would be (1950 - 1600) / 2 = 175, so this value shows that the scale is
    // applied.
    EXPECT_NEAR(video->GetOffsetX(), 210, 1e-3);
    EXPECT_EQ(video->GetOffsetY(), 0);
    video->SetVideoOffsetSize();
    EXPECT_EQ(mask->leftTrans->anchoredPosition(), engine::Vector2(210, 0));
    engine::Screen::SetResolution(width, height);
    engine::Screen::ApplyPendingChanges();
}

}  // namespace
}  // namespace client::testing
