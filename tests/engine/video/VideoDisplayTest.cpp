#include "engine/video/VideoDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace engine::test {
namespace {

class VideoDisplayTest : public RenderTestScene {
  protected:
    VideoPlayer* Opened(bool yuv420) {
        auto* video = SceneObject::Create("video")->AddComponent<VideoPlayer>();
        VideoPlayerOptions options;
        options.yuv420 = yuv420;
        EXPECT_TRUE(video->Open(path, options));
        video->Play();
        return video;
    }
    std::unique_ptr<Texture2D> Showing(VideoDisplay& display, VideoPlayer* video) {
        display.Bind(video);
        return Frame();
    }

    engine::testing::TempDir dir;
    std::string path = dir.str() + "/clip.mp4";
};

// The 4:2:0 planes come out in the colours of the RGBA conversion of the
// same frame (within what the two chroma filters differ by), not in grey.
TEST_F(VideoDisplayTest, ThePlanesOfA420FrameAreDrawnInColour) {
    ASSERT_TRUE(engine::testing::MakeVideo(path, 1, 320, 240, false));
    VideoPlayer* rgba = Opened(false);
    VideoPlayer* planes = Opened(true);
    for (int i = 0; i < 200 && !(rgba->frame() && planes->frame()); ++i) player.Frame();
    ASSERT_TRUE(rgba->frame() && planes->frame());
    rgba->Pause();
    planes->Pause();
    ASSERT_EQ(rgba->frame()->time, planes->frame()->time);

    auto* display = Add<VideoDisplay>(canvas->sceneObject(), "display", 0, 0, kWidth, kHeight);
    const auto expected = Showing(*display, rgba);
    const auto drawn = Showing(*display, planes);
    // Edges differ most (bicubic against bilinear chroma); flat areas match.
    // The 320 x 240 picture, drawn small, keeps its colour bars wide.
    int close = 0, coloured = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color32 a = expected->GetPixel(x, y), b = drawn->GetPixel(x, y);
            close +=
                std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
            coloured += std::abs(b.r - b.g) > 60 || std::abs(b.g - b.b) > 60;
        }
    }
    EXPECT_GT(close, kWidth * kHeight * 9 / 10);
    EXPECT_GT(coloured, kWidth * kHeight / 4);
    display->Bind(rgba);
    player.Frame();
    EXPECT_EQ(display->customMaterial(), nullptr);  // back to the plain RGBA texture
}

}  // namespace
}  // namespace engine::test
