#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/video/VideoPlayer.h"

namespace client {

enum class VideoType { empty = 0, idle = 1, ready = 2, play = 3, pause = 4, finish = 5 };

std::string_view NameOf(VideoType type);

// One row of the "Video" table.
struct VideoResmap {
    int sn = 0;
    std::string name;
    bool loop = false;
    int modeType = 0;
    float volume = 1;
};

// One of the video manager's players and the watchdog's counters for it. An
// object, so the scripts hold the very record the manager changes.
class VideoData : public engine::Object {
  public:
    explicit VideoData(int id) : Object("VideoData" + std::to_string(id)), itemID(id) {}
    std::string_view TypeName() const override { return "VideoData"; }

    using Callback = std::function<void(int itemID)>;

    static constexpr float PROTIME = 1.0f;
    static constexpr float RESETTIME = 1.0f;

    int itemID = 0;
    engine::Ref<engine::VideoPlayer> itemPlayer;
    int videoSn = 0;
    float videoLength = 0;  // ms
    VideoType itemType = VideoType::empty;
    bool isCustom = false;
    bool isEdge = true;
    bool isFirst = true;
    Callback onReset, onStart, onEnd;
    float prevFrameTime = 0;
    float protStartTimer = 0;
    float protVideoTimer = 0;
    float protResetIndex = 0;
    float protWaitTimer = 0;

    void Reset();
    void Clear();
};

}  // namespace client
