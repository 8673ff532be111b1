// The decoder against the ffmpeg command, on files it makes at test time.
#include <gtest/gtest.h>

#include "engine/platform/Md5.h"
#include "engine/video/VideoDecoder.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The digest depends on byte order, so the rows are put in top-down order before hashing.
std::string Md5Of(const VideoFrame& frame) {
    return Md5::OfBytes(TopDownBytes(frame));
}

class VideoDecoderTest : public ::testing::Test {
  protected:
    // Declared before path, whose initialiser reads it.
    testing::TempDir dir;
    std::string path = dir.str() + "/clip.bin";
    void SetUp() override {
        // A missing ffmpeg fails the test instead of skipping it, and the test body does not run.
        ASSERT_TRUE(testing::HasFfmpeg())
            << "ffmpeg is the oracle of these tests (scripts/setup.sh)";
        ASSERT_TRUE(testing::MakeVideo(path, 2));
    }
};

TEST_F(VideoDecoderTest, EveryFrameHasTheMd5FfmpegGives) {
    struct Case {
        bool yuv420;
        const char* ffmpegOptions;
    };
    // Each decoder setting is paired with the ffmpeg options that yield the same pixel layout.
    for (const Case& c :
         {Case{false, "-pix_fmt rgba -sws_flags bicubic"}, Case{true, "-pix_fmt yuv420p"}}) {
        SCOPED_TRACE(c.ffmpegOptions);
        VideoDecoder decoder(path, {c.yuv420, 1, nullptr});
        decoder.WaitFor(0, 5s);
        ASSERT_EQ(decoder.state(), VideoDecoder::State::Ready) << decoder.error();
        EXPECT_EQ(decoder.info().width, 320);
        EXPECT_EQ(decoder.info().height, 240);
        EXPECT_NEAR(decoder.info().duration, 2, 0.05);
        std::vector<VideoFrame> frames;
        // Frames are 0.04 s apart, so the count gives the next due time: after 3 frames, 0.12.
        // When TakeDue returns nothing the count stays, and the same time is asked for again.
        while (!decoder.ended() && frames.size() < 1000) {
            decoder.WaitFor(frames.size() * 0.04, 2s);
            if (auto frame = decoder.TakeDue(frames.size() * 0.04))
                frames.push_back(std::move(*frame));
        }
        const auto expected = testing::FrameMd5s(path, c.ffmpegOptions);
        // Fatal on a mismatch, because the loop indexes expected by the number of decoded frames.
        ASSERT_EQ(frames.size(), expected.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_NEAR(frames[i].time, i * 0.04, 1e-6) << i;
            ASSERT_EQ(Md5Of(frames[i]), expected[i]) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace engine
