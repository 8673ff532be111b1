// The --audio option on the real game-client: a WAV left by a killed run,
// the same bytes from two simulated runs, a WAV that cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/WavReader.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/ClientProcess.h"

namespace {

using test_support::ClientProcess;
namespace fs = std::filesystem;

const std::string kClient = std::string(GC_BINARY_DIR) + "/game-client";
const std::string kPackage = std::string(GC_SOURCE_DIR) + "/tests/support";

// A file that cannot be opened yields an empty vector, because the iterator of a failed stream
// equals the end iterator at once.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AudioRunTest : public ::testing::Test {
  protected:
    engine::testing::TempDir dir;
    // Every run within one test shares the data directory under the test's own temporary
    // directory. The options in more go last, after the audio value.
    std::vector<std::string> Args(const std::string& audio, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {
            kClient, "--package", kPackage, "--data", dir.str() + "/data",
            "--sim", "--audio",   audio};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

TEST_F(AudioRunTest, AKilledRunLeavesAWavThatSoxReads) {
    const fs::path wav = dir.path() / "killed.wav";
    ClientProcess client(Args("wav:" + wav.string()), dir.path() / "out.txt");
    // On an error, such as the file not being there yet, file_size returns the largest unsigned
    // value, which would pass the size comparison, so ec must be checked after it.
    ASSERT_TRUE(test_support::WaitUntil([&] {
        std::error_code ec;
        return fs::file_size(wav, ec) > 200'000 && !ec;
    })) << client.output();
    client.Kill();
    // A process ended by a signal is reported as 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(client.exitCode(), 128 + SIGKILL);

    const auto bytes = Bytes(wav);
    std::string error;
    const auto info = engine::WavReader::Read(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frequency, 48000);
    // At 8 bytes a sample, 200,000 bytes hold almost 25,000 samples. The lower bound leaves room
    // for sound written to the file that the header does not count yet.
    EXPECT_GT(info->samples, 20'000);
    const std::string raw = (dir.path() / "killed.f32").string();
    ASSERT_EQ(std::system(("sox " + wav.string() + " -t f32 " + raw + " 2>/dev/null").c_str()), 0);
    // The raw output has no header, and each sample is two channels of 4-byte floats, so 8 bytes.
    EXPECT_EQ(std::int64_t(fs::file_size(raw)), info->samples * 8);
}

TEST_F(AudioRunTest, SimulatedRunsWriteTheSameBytes) {
    std::vector<std::vector<std::uint8_t>> runs;
    for (int run = 0; run < 2; ++run) {
        const fs::path wav = dir.path() / ("run" + std::to_string(run) + ".wav");
        ClientProcess client(Args("wav:" + wav.string(), {"--frames", "90"}),
                             dir.path() / "out.txt");
        ASSERT_EQ(client.WaitForExit(), 0) << client.output();
        runs.push_back(Bytes(wav));
    }
    // One frame of 1/60 s at 48,000 Hz is 800 samples, so the file is 46 + 576,000 = 576,046
    // bytes.
    EXPECT_EQ(runs[0].size(), 46u + 90 * 800 * 8) << "90 frames of 1/60 s, closed cleanly";
    EXPECT_EQ(runs[0], runs[1]);
}

// The device output on the real client, through SDL's disk driver: the run
// plays its 60 frames (48,000 frames of sound, padded to whole device
// buffers); a driver that cannot open gives the null output and one warning.
TEST_F(AudioRunTest, TheDeviceOutputPlaysOrFallsBackToNull) {
    const fs::path played = dir.path() / "played.raw";
    // The variables have to be in the environment before the client starts. The zero delay keeps
    // SDL's disk driver from pausing between buffers.
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    for (const char* driver : {"disk", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        ClientProcess client(Args("device", {"--frames", "60"}), dir.path() / "out.txt");
        ASSERT_EQ(client.WaitForExit(), 0) << client.output();
        const std::string output = client.output();
        const bool fellBack = output.find("the mix goes to the null output") != std::string::npos;
        // Both drivers must end with exit code 0; only the warning tells them apart.
        EXPECT_EQ(fellBack, std::string(driver) != "disk") << output;
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::error_code ec;
    EXPECT_GE(fs::file_size(played, ec), 48'000u * 8);
    // The sound takes 48,000 * 8 = 384,000 bytes, which is 46.875 buffers of 8,192, so at least 47
    // whole buffers (385,024 bytes) are expected.
    EXPECT_EQ(fs::file_size(played, ec) % (1024 * 8), 0u);
}

TEST_F(AudioRunTest, AWavThatCannotBeWrittenStopsTheRunAtStart) {
    ClientProcess client(Args("wav:" + dir.str() + "/no/such/dir/out.wav", {"--frames", "5"}),
                         dir.path() / "out.txt");
    EXPECT_EQ(client.WaitForExit(), 2);
    const std::string output = client.output();
    // The whole output is compared, so nothing else may be printed before the client gives up.
    EXPECT_EQ(output, "game-client: audio output \"" + dir.str() +
                          "/no/such/dir/out.wav\" cannot be written: No such file or directory\n");
}

}  // namespace
