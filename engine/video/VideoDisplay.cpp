#include "engine/video/VideoDisplay.h"

namespace engine {

void VideoDisplay::Bind(VideoPlayer* player) {
    player_ = player;
    Follow();
}

}  // namespace engine
