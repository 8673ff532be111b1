/*
 * Names the video states for the log and returns a player's record to its starting values.
 */
#include "client/media/VideoData.h"

#include "engine/platform/Console.h"

namespace client {

std::string_view NameOf(VideoType type) {
    switch (type) {
        case VideoType::empty:
            return "empty";
        case VideoType::idle:
            return "idle";
        case VideoType::ready:
            return "ready";
        case VideoType::play:
            return "play";
        case VideoType::pause:
            return "pause";
        case VideoType::finish:
            return "finish";
    }
    return "";
}

// Drops the callbacks too, but keeps videoSn, videoLength and itemType, so a stopped video stays
// loaded.
void VideoData::Reset() {
    protVideoTimer = protResetIndex = protWaitTimer = prevFrameTime = protStartTimer = 0;
    isCustom = false;
    isEdge = true;
    onReset = onStart = onEnd = nullptr;
}

// Leaves itemType and the player to the caller, which closes the file and sets the state.
void VideoData::Clear() {
    Reset();
    videoSn = 0;
    videoLength = 0;
    isFirst = true;
    engine::Console::Info("<VideoManager>状态切换：视频Clear,设置：VideoType.empty！");
}

}  // namespace client
