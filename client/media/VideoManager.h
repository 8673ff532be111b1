#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/Manager.h"
#include "client/media/VideoData.h"
#include "client/rendering/EdgeMask.h"
#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/video/VideoDisplay.h"

namespace engine {
class Button;
}

namespace client {

// The game's videos through a pool of eight players, shown full screen or on
// a display the scripts give; a watchdog reopens a video whose picture stops
// (at most three times) and ends one that overruns its length. Placed in the
// start scene. Main thread only.
class VideoManager : public Manager<VideoManager> {
  public:
    static constexpr int _VIDEOLIMIT = 8;
    static constexpr int _VIDEORESETMAX = 3;
    static constexpr const char* _SUFFIX = ".bin";

    std::string_view TypeName() const override { return "VideoManager"; }

    // What the manager shows on, from the UI manager: the UI root (whose size
    // in pixels the edges are fitted to), the edge mask and the UI canvas.
    void SetScreen(engine::RectNode* rootTrans, EdgeMask* mask, engine::Canvas* uiCanvas);

    // A click on it stops the full-screen videos (the layout's skip control).
    void SetSkipButton(engine::Button& button);

    // Reads the "Video" table and creates the players.
    void Init();
    VideoData* DoInit(int sn, bool isEdge);
    std::vector<VideoData*> DoInitList(const std::vector<int>& snList);
    VideoData* DOPlay(int sn, bool isEdge, engine::VideoDisplay* disPlay);
    VideoData* DOPLayByCustom(int sn, engine::SceneObject* playerGo, bool isEdge);
    void DOStop(int itemID);
    void DoStopAll();
    void Clear(int itemID);
    void ClearAll();
    void SetVolumeFactor(float volumeFactor) { _volumeFactor = volumeFactor; }
    void SetTimeSpeed(float speed);
    void SetPauseOrPlay(bool isPause, VideoData* data);
    float GetOffsetX() const;
    float GetOffsetY() const;
    void SetVideoOffsetSize();
    bool IsPlaying() const;
    int GetVideoLen(int videoSn) const;
    VideoData* GetDataByID(int id) const;
    VideoData* GetDataByPlayer(const engine::VideoPlayer* player) const;
    VideoData* GetEmptyVideo() const;

    // The file a table name is opened from.
    static std::string VideoPath(const std::string& name);
    void AddVideoResmap(VideoResmap row) { _resmapVideo[row.sn] = std::move(row); }

    engine::Ref<engine::VideoDisplay> _player;
    engine::Ref<engine::SceneObject> _mediaParent;
    engine::Ref<engine::SceneObject> _playerControl;
    engine::Ref<engine::Canvas> _canvas;
    // Tests: every file the manager opens is read under this plan.
    std::shared_ptr<engine::VideoFaults> faults;

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

  private:
    void ChangeVideoType(VideoData& data, VideoType type);
    void VideoFinsh(VideoData& data, bool onlyPannel);
    void HideScreen();
    void OpenFile(VideoData& data);
    // False when the watchdog stops for this frame.
    bool Watch(VideoData& data, float frameTime);
    engine::Task SeekAfterReopen(VideoData* data);
    void ReadTable();

    engine::Ref<engine::RectNode> _rootTrans;
    engine::Ref<EdgeMask> _mask;
    engine::Ref<engine::Canvas> _uiCanvas;
    std::map<int, VideoResmap> _resmapVideo;
    std::map<int, std::unique_ptr<VideoData>> _videoDir;
    std::map<int, VideoData*> _loadDataBySn;
    engine::Subscription _skipClick;
    float _volumeFactor = 1;
    float _videoSpeed = 1;
};

}  // namespace client
