#include "engine/video/VideoDisplay.h"

#include "engine/ui/VertexHelper.h"

namespace engine {

void VideoDisplay::Bind(VideoPlayer* player) {
    if (player_.get() != player) SetVerticesDirty();
    player_ = player;
    Follow();
}

void VideoDisplay::OnPopulateMesh(VertexHelper& vh) {
    if (!player_) {
        vh.Clear();
        return;
    }
    RawImage::OnPopulateMesh(vh);
}

}  // namespace engine
