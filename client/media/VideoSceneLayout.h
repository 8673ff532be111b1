#pragma once

namespace engine {
class SceneObject;
}

namespace client {

// The video manager's place in the start scene: its own overlay canvas, the
// full-screen display, the parent of the players and, over them, the skip
// control shown while a full-screen video plays.
//
//   VideoManager (Canvas, VideoManager)
//     MediaParent    the players (videoItem1 .. 8)
//     VideoPlayer    VideoDisplay stretched over the screen
//     PlayerControl  hidden; SkipBtn stops the full-screen videos
struct VideoSceneLayout {
    static engine::SceneObject* Build();
};

}  // namespace client
