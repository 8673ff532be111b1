/*
 * Plays table videos on a fixed pool of players, each with a record whose state steers everything.
 * DoInit takes an empty record and opens the file, DOPlay binds a display and sets ready, and the
 * late-update watchdog moves it to play and then to finish. A finished record stays loaded for
 * replay until Clear or ClearAll empties it. Init has to run first, since it fills both the table
 * and the pool. The map by sn points into records the pool map owns.
 */
#include "client/media/VideoManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/resources/BundleFile.h"
#include "client/resources/ResourceManager.h"
#include "client/resources/TableHandler.h"
#include "engine/base/ParseNumber.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"
#include "engine/platform/Directories.h"
#include "engine/ui/controls/Button.h"

namespace client {

namespace {

// Upper limit on the frames SeekAfterReopen waits for playback, about 3.3 seconds at 60 frames a
// second.
constexpr int kSeekFrames = 200;
// The players' decoding interface on phones: the package's alternative one.
constexpr int kAlternativeDecoding = 2;
constexpr float kNoEdge = EdgeMask::kReset;

// Resource mode 0 plays the source tree's Video/<name>.<any extension>.
std::string SourceFile(const std::string& name) {
    // With the error code passed in, a missing folder gives an empty range instead of an
    // exception, and the caller falls through to the bundle files.
    std::error_code ignored;
    const std::filesystem::path folder = engine::Directories::applicationDataDir() + "/Video";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().stem() == name) return entry.path().string();
    }
    return {};
}

}  // namespace

void VideoManager::OnCreate() {
    Manager::OnCreate();
}

void VideoManager::OnDestroy() {
    // The map by sn holds raw pointers into _videoDir, so both are emptied together.
    _resmapVideo.clear();
    _loadDataBySn.clear();
    _videoDir.clear();
    Manager::OnDestroy();
}

void VideoManager::SetScreen(engine::RectNode* rootTrans, EdgeMask* mask,
                             engine::Canvas* uiCanvas) {
    _rootTrans = rootTrans;
    _mask = mask;
    _uiCanvas = uiCanvas;
}

std::string VideoManager::VideoPath(const std::string& name) {
    if (AppConst::resourceMode == 0) {
        if (std::string source = SourceFile(name); !source.empty()) return source;
    }
    // Bundled videos are stored under the hash of their table name. A downloaded copy wins over
    // the packaged one, and the package path is returned without a check that the file exists.
    const std::string file = std::to_string(BundleFile::Hash(name)) + _SUFFIX;
    const std::string downloaded = engine::Directories::privateDataDir() + "/Resources/" + file;
    std::error_code ignored;
    if (std::filesystem::exists(downloaded, ignored)) return downloaded;
    return engine::Directories::packageAssetDir() + "/assetbundle/" + file;
}

void VideoManager::ReadTable() {
    TableHandler table;
    std::string editorPath, abName;
    if (auto* resources = ResourceManager::instance.get()) {
        resources->GetMapInfo("Video", ResourceManager::kObjectType, editorPath, abName, true);
    }
    // Content without videos has no "Video" row in the object map.
    if (editorPath.empty() && abName.empty()) return;
    if (!table.OpenFormResmap("Video")) return;
    // Column 1 is not read. A number that does not parse becomes 0, except the volume, which
    // becomes 1; loop needs exactly "1". A repeated sn replaces the earlier row.
    for (int r = 0; r < table.GetRecordsNum(); ++r) {
        VideoResmap row;
        row.sn = engine::ParseInt<int>(table.Cell(r, 0)).value_or(0);
        row.name = table.GetValue(r, 2);
        row.modeType = engine::ParseInt<int>(table.Cell(r, 3)).value_or(0);
        row.loop = table.Cell(r, 4) == "1";
        row.volume = float(engine::ParseDouble(table.Cell(r, 5)).value_or(1));
        AddVideoResmap(std::move(row));
    }
}

void VideoManager::SetSkipButton(engine::Button& button) {
    _skipClick = button.onClick().Subscribe([this] { DoStopAll(); });
}

void VideoManager::Init() {
    ReadTable();
    engine::SceneObject* parent = _mediaParent ? _mediaParent.get() : sceneObject();
    for (int id = 1; id <= _VIDEOLIMIT; ++id) {
        // A second call reads the table again but keeps the existing players, so pointers to their
        // records stay valid.
        if (_videoDir.contains(id)) continue;
        auto* item = engine::SceneObject::CreateWithNode<engine::RectNode>(
            "videoItem" + std::to_string(id), parent);
        static_cast<engine::RectNode&>(*item->node()).StretchOverParent();
        auto* player = item->AddComponent<engine::VideoPlayer>();
        engine::VideoPlayerOptions options;
        // Nothing opens or starts by itself: OpenFile copies these options for each video and
        // changes only loop and faults.
        options.autoOpen = false;
        options.autoStart = false;
        options.loop = false;
        options.decodingInterface = kAlternativeDecoding;
        options.yuv420 = false;
        player->SetOptions(options);
        player->SetVolume(_volumeFactor);
        player->SetRate(_videoSpeed == 0 ? 1 : _videoSpeed);
        // A player stays disabled until DoInit gives it a video, and is disabled again when its
        // record is cleared.
        player->SetEnabled(false);
        auto data = std::make_unique<VideoData>(id);
        data->itemPlayer = player;
        _videoDir.emplace(id, std::move(data));
    }
    if (_playerControl) _playerControl->SetActive(false);
}

void VideoManager::ChangeVideoType(VideoData& data, VideoType type) {
    data.itemType = type;
    const std::string name = data.itemPlayer ? data.itemPlayer->sceneObject()->name() : "";
    engine::Console::Info("<VideoManager>状态切换：" + name + "  转换状态为：" +
                          std::string(NameOf(type)));
}

void VideoManager::OpenFile(VideoData& data) {
    // at() throws for an unknown sn, so videoSn must have a table row; DoInit checks that before
    // it sets the field.
    const VideoResmap& row = _resmapVideo.at(data.videoSn);
    engine::VideoPlayerOptions options = data.itemPlayer->options();  // those of its creation
    options.loop = row.loop;
    options.faults = faults;
    data.itemPlayer->Open(VideoPath(row.name), options);
}

// Returns null when the sn has no table row or all players are taken. An sn that is already loaded
// gives back its record unchanged, including the isEdge of the first call.
VideoData* VideoManager::DoInit(int sn, bool isEdge) {
    const auto row = _resmapVideo.find(sn);
    if (row == _resmapVideo.end()) {
        Debugger::LogError("<VideoManager>视频表中不存在ID为：" + std::to_string(sn) + " 的视频！");
        return nullptr;
    }
    if (const auto it = _loadDataBySn.find(sn); it != _loadDataBySn.end()) {
        Debugger::LogWarning("<VideoManager>视频表中ID为：" + std::to_string(sn) +
                             " 的视频已经加载过！");
        return it->second;
    }
    VideoData* data = GetEmptyVideo();
    if (!data) {
        Debugger::LogError("<VideoManager>当前无空闲视频播放器！");
        return nullptr;
    }
    data->videoSn = sn;
    data->isEdge = isEdge;
    ChangeVideoType(*data, VideoType::idle);
    OpenFile(*data);
    engine::VideoPlayer& player = *data->itemPlayer;
    player.SetLooping(row->second.loop);
    player.SetRate(_videoSpeed);
    // The two volumes multiply: a factor of 0.5 and a row volume of 0.8 give 0.4. A later
    // SetVolumeFactor reaches a video only when it is next opened, as this is where the factor is
    // applied.
    player.SetVolume(_volumeFactor * row->second.volume);
    _loadDataBySn[sn] = data;
    player.SetEnabled(true);
    return data;
}

std::vector<VideoData*> VideoManager::DoInitList(const std::vector<int>& snList) {
    std::vector<VideoData*> list;
    // The result matches snList position by position, with null for a video that could not be
    // loaded.
    for (int sn : snList) list.push_back(DoInit(sn, true));
    return list;
}

VideoData* VideoManager::DOPlay(int sn, bool isEdge, engine::VideoDisplay* disPlay) {
    if (_player) _player->SetTakesTouches(true);
    // DoInit is skipped for a loaded sn, so a finished video replays without being opened again.
    // The lookup below then tells whether loading worked.
    if (!_loadDataBySn.contains(sn)) DoInit(sn, isEdge);
    const auto it = _loadDataBySn.find(sn);
    if (it == _loadDataBySn.end()) return nullptr;
    VideoData& data = *it->second;
    engine::VideoPlayer& player = *data.itemPlayer;
    player.SetRate(_videoSpeed);
    // at() cannot miss here, because an sn gets into _loadDataBySn only after DoInit has found its
    // row.
    if (_canvas) _canvas->SetSortingOrder(_resmapVideo.at(sn).modeType != 0 ? 101 : 150);
    data.isCustom = disPlay != nullptr;
    if (disPlay) {
        disPlay->Bind(&player);
    } else if (_player) {
        _player->Bind(&player);
    }
    player.Play();
    player.Rewind();
    // A pause does nothing to a player that is not playing yet: it starts once ready.
    if (player.isPlaying()) player.Pause();
    // A provisional length in milliseconds, used by the watchdog's limits until the player reports
    // its real duration.
    data.videoLength = 2000;
    // Ready puts the record under the watchdog; Watch makes it play once the picture moves, and
    // onStart is called there, not here.
    ChangeVideoType(data, VideoType::ready);
    return &data;
}

VideoData* VideoManager::DOPLayByCustom(int sn, engine::SceneObject* playerGo, bool isEdge) {
    auto* display = playerGo ? playerGo->GetComponent<engine::VideoDisplay>() : nullptr;
    if (!display) {
        Debugger::LogError("<VideoManager>对象上缺少视频显示组件：" +
                           std::string(playerGo ? playerGo->name() : ""));
        return nullptr;
    }
    return DOPlay(sn, isEdge, display);
}

void VideoManager::HideScreen() {
    if (_player) _player->Bind(nullptr);
    if (_playerControl) _playerControl->SetActive(false);
    // Takes back the bars that SetVideoOffsetSize put up for the video.
    if (_mask) _mask->SetEdgeWidth(kNoEdge);
}

// With onlyPannel set, just the screen is hidden and the player is left as it is. Otherwise the
// state must still be play or pause when this is called, so callers change it afterwards.
void VideoManager::VideoFinsh(VideoData& data, bool onlyPannel) {
    HideScreen();
    if (onlyPannel) return;
    if (data.itemType != VideoType::play && data.itemType != VideoType::pause) return;
    data.itemPlayer->Rewind();
    data.itemPlayer->Pause();
    data.itemPlayer->Stop();
}

void VideoManager::DOStop(int itemID) {
    VideoData* data = GetDataByID(itemID);
    if (!data || (data->itemType != VideoType::play && data->itemType != VideoType::pause)) return;
    VideoFinsh(*data, false);
    // Reset drops the callbacks, so a video stopped this way does not report onEnd.
    data->Reset();
    ChangeVideoType(*data, VideoType::finish);
}

void VideoManager::DoStopAll() {
    HideScreen();
    for (auto& [id, data] : _videoDir) {
        if (data->itemType != VideoType::play && data->itemType != VideoType::pause) continue;
        data->itemPlayer->Rewind();
        data->itemPlayer->Pause();
        data->itemPlayer->Stop();
        ChangeVideoType(*data, VideoType::finish);
        data->Reset();
    }
}

void VideoManager::Clear(int itemID) {
    // The screen is hidden before the lookup, so this happens even for an unknown itemID.
    HideScreen();
    VideoData* data = GetDataByID(itemID);
    if (!data) return;
    if (data->itemType != VideoType::empty) {
        data->itemPlayer->Stop();
        data->itemPlayer->Close();
    }
    data->itemPlayer->SetEnabled(false);
    // Must come before data->Clear(), which sets videoSn to 0 and would lose the key.
    _loadDataBySn.erase(data->videoSn);
    ChangeVideoType(*data, VideoType::empty);
    data->Clear();
}

void VideoManager::ClearAll() {
    HideScreen();
    for (auto& [id, data] : _videoDir) {
        if (data->itemType == VideoType::empty) continue;
        data->itemPlayer->Stop();
        data->itemPlayer->Close();
        ChangeVideoType(*data, VideoType::empty);
        data->Clear();
        data->itemPlayer->SetEnabled(false);
    }
    // The records have already lost their sn, so the map is emptied as a whole after the loop.
    _loadDataBySn.clear();
}

void VideoManager::SetTimeSpeed(float speed) {
    // Zero or less pauses the playing videos and leaves _videoSpeed alone, so the last positive
    // speed still applies to videos opened later. A positive speed also resumes paused videos.
    if (speed <= 0) {
        SetPauseOrPlay(true, nullptr);
        return;
    }
    _videoSpeed = speed;
    for (auto& [id, data] : _videoDir) {
        if (data->itemType == VideoType::play) {
            data->itemPlayer->SetRate(speed);
        } else if (data->itemType == VideoType::pause) {
            data->itemPlayer->Play();
            ChangeVideoType(*data, VideoType::play);
        }
    }
}

void VideoManager::SetPauseOrPlay(bool isPause, VideoData* only) {
    for (auto& [id, data] : _videoDir) {
        // A null record means the whole pool. Videos in states other than play and pause are not
        // touched.
        if (only && only != data.get()) continue;
        if (data->itemType == VideoType::play && isPause) {
            data->itemPlayer->Pause();
            ChangeVideoType(*data, VideoType::pause);
        } else if (data->itemType == VideoType::pause && !isPause) {
            data->itemPlayer->Play();
            ChangeVideoType(*data, VideoType::play);
        }
    }
}

namespace {

// The UI root's size in screen pixels: its rectangle times the canvas scale.
engine::Vector2 PixelSize(const engine::RectNode* root, const engine::Canvas* canvas) {
    // Without a root the size is zero, which makes both offsets 0 and leaves the mask alone.
    if (!root) return {};
    const engine::Rect rect = root->rect();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    return {rect.width * scale, rect.height * scale};
}

float Edge(float size, float fitted) {
    // Half the leftover goes to each side; a leftover of one pixel or less counts as a full fit,
    // so rounding draws no hairline bar.
    const float rest = size - fitted;
    return rest > 1 ? rest / 2 : 0;
}

}  // namespace

float VideoManager::GetOffsetX() const {
    const engine::Vector2 size = PixelSize(_rootTrans.get(), _uiCanvas.get());
    // The scale that fits a 1600 by 900 picture inside the screen. For 2400 by 1080 it is min(1.5,
    // 1.2) = 1.2, so the picture is 1920 wide, 480 pixels are left and the offset is 240.
    const float s = std::min(size.x / 1600, size.y / 900);
    return Edge(size.x, 1600 * s);
}

float VideoManager::GetOffsetY() const {
    const engine::Vector2 size = PixelSize(_rootTrans.get(), _uiCanvas.get());
    // The same scale as in GetOffsetX. For 1600 by 1200 it is min(1, 1.33) = 1, so 300 pixels are
    // left in height and the offset is 150.
    const float s = std::min(size.x / 1600, size.y / 900);
    return Edge(size.y, 900 * s);
}

void VideoManager::SetVideoOffsetSize() {
    if (!_mask) return;
    // The smaller scale fills one axis completely, so at most one offset is nonzero and a single
    // axis is enough to set.
    if (const float x = GetOffsetX(); x != 0) {
        _mask->SetEdgeWidth(x);
    } else if (const float y = GetOffsetY(); y != 0) {
        _mask->SetEdgeHeight(y);
    }
}

bool VideoManager::IsPlaying() const {
    return std::any_of(_videoDir.begin(), _videoDir.end(),
                       [](const auto& entry) { return entry.second->itemType == VideoType::play; });
}

int VideoManager::GetVideoLen(int videoSn) const {
    for (const auto& [id, data] : _videoDir) {
        // Whole seconds, rounded down: 12500 ms gives 12. An sn that no record holds gives 0.
        if (data->videoSn == videoSn) return int(data->itemPlayer->durationMs()) / 1000;
    }
    return 0;
}

VideoData* VideoManager::GetDataByID(int id) const {
    const auto it = _videoDir.find(id);
    return it == _videoDir.end() ? nullptr : it->second.get();
}

VideoData* VideoManager::GetDataByPlayer(const engine::VideoPlayer* player) const {
    for (const auto& [id, data] : _videoDir) {
        if (data->itemPlayer.get() == player) return data.get();
    }
    return nullptr;
}

VideoData* VideoManager::GetEmptyVideo() const {
    for (const auto& [id, data] : _videoDir) {
        // Takes the free record with the lowest id. A finished video still occupies its player, so
        // only clearing makes room in a full pool.
        if (data->itemType == VideoType::empty) return data.get();
    }
    return nullptr;
}

// The watchdog ------------------------------------------------------------

void VideoManager::OnLateUpdate() {
    const float frameTime = engine::Time::deltaTime();
    for (auto& [id, data] : _videoDir) {
        if (!data->itemPlayer) continue;
        const VideoType type = data->itemType;
        if (type == VideoType::empty || type == VideoType::idle || type == VideoType::pause ||
            type == VideoType::finish) {
            continue;
        }
        // False means a video has just ended and its callback may have changed other records; the
        // remaining players wait for the next frame.
        if (!Watch(*data, frameTime)) return;
    }
}

bool VideoManager::Watch(VideoData& data, float frameTime) {
    engine::VideoPlayer& player = *data.itemPlayer;
    const float t = float(player.currentTimeMs());
    if (player.durationMs() > 0) data.videoLength = float(player.durationMs());

    // Either sign of playback is enough. The test against 0 keeps the first position read from
    // counting as progress. A reopened video passes here again, so onStart can run more than once
    // per play.
    if (data.itemType == VideoType::ready &&
        (player.isPlaying() || (data.prevFrameTime != 0 && t > data.prevFrameTime))) {
        engine::Console::Info("<VideoManager>事件：视频开始播放！");
        ChangeVideoType(data, VideoType::play);
        data.protStartTimer = 0;
        if (_playerControl && !data.isCustom) _playerControl->SetActive(true);
        if (data.isEdge) SetVideoOffsetSize();
        if (data.onStart) data.onStart(data.itemID);
    }
    if (data.itemType == VideoType::play) {
        // The end is found by counting frame time since the start, not by asking the player. With
        // a length of 2000 ms and frames of 20 ms, the count first exceeds the length at 2020.
        if (data.protStartTimer > data.videoLength) {
            engine::Console::Info("<VideoManager>事件：视频播放结束！");
            VideoFinsh(data, true);
            if (data.onEnd) data.onEnd(data.itemID);
            // onEnd may have stopped, cleared or replayed this video; its new state must not be
            // overwritten with finish.
            if (data.itemType == VideoType::play) {
                ChangeVideoType(data, VideoType::finish);
                data.Reset();
            }
            return false;
        }
        data.protStartTimer += frameTime * 1000;
    }
    // This timer also runs while the video is ready, so it catches one that never starts. With the
    // provisional 2000 ms the limit is 3000 ms.
    if (data.protVideoTimer > data.videoLength + 1000) {
        Debugger::LogError("<VideoManager>执行视频保护机制：检测视频总时长！");
        VideoFinsh(data, false);
        if (data.onEnd) data.onEnd(data.itemID);
        // When onEnd has already cleared the video, the sn is gone from the map and the player
        // needs no second close.
        if (_loadDataBySn.contains(data.videoSn)) {
            player.Close();
            player.SetEnabled(false);
            _loadDataBySn.erase(data.videoSn);
        }
        ChangeVideoType(data, VideoType::empty);
        data.Clear();
        return false;
    }
    // A position that moved by less than 1 ms since the last frame counts as a standstill.
    // protWaitTimer is in seconds, unlike the millisecond timers, and any movement sets it back to
    // 0.
    if (std::abs(data.prevFrameTime - t) < 1) {
        if (data.protWaitTimer > VideoData::RESETTIME && data.protResetIndex < _VIDEORESETMAX) {
            Debugger::LogError("<VideoManager>执行视频重启机制：检测视频卡帧重启：" +
                               std::to_string(int(data.protResetIndex) + 1) + "（次）");
            player.Stop();
            player.Close();
            // Back to ready, so that the check above can notice the new start; SeekAfterReopen
            // waits for exactly that change.
            ChangeVideoType(data, VideoType::ready);
            data.protWaitTimer = 0;
            // Counts towards _VIDEORESETMAX. Once it is reached there are no more reopens, and the
            // total-time limit ends the video.
            data.protResetIndex += 1;
            OpenFile(data);
            player.Play();
            StartTask(SeekAfterReopen(&data));
        } else {
            data.protWaitTimer += frameTime;
        }
    } else {
        data.protWaitTimer = 0;
    }
    data.prevFrameTime = t;
    data.protVideoTimer += frameTime * 1000;
    return true;
}

engine::Task VideoManager::SeekAfterReopen(VideoData* data) {
    for (int frame = 0; frame < kSeekFrames; ++frame) {
        co_await engine::NextFrame();
        if (data->itemType != VideoType::play) continue;
        // A reopened file starts at the beginning, and Watch has set protStartTimer to 0. Both the
        // end count and the picture move to the time elapsed since ready: after 5000 ms, both
        // continue from 5000.
        data->protStartTimer = data->protVideoTimer;
        data->itemPlayer->Seek(std::int64_t(data->protVideoTimer));
        co_return;
    }
}

}  // namespace client
