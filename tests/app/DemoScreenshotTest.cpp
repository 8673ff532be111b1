#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/PngDecoder.h"
#include "tests/support/ClientProcess.h"

namespace {

namespace fs = std::filesystem;
using test_support::ClientProcess;

const fs::path kSource = GC_SOURCE_DIR;
const fs::path kReferences = kSource / "tests/fixtures/screenshots";

std::optional<engine::DecodedImage> ReadPng(const fs::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::PngDecoder::Decode(bytes, error);
}

// Channels that differ by more than 2 levels, as a share of the pixels.
double DifferingShare(const engine::DecodedImage& a, const engine::DecodedImage& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (size_t k = 0; k < 3; ++k) {
            if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > 2) {
                ++differing;
                break;
            }
        }
    }
    return double(differing) / double(a.rgba.size() / 4);
}

// The README's demo run on a small device profile with the simulated clock:
// its input script leaves the splash, the server list, the update, the intro
// film, the login and the main screen before and after the device turns,
// which match the references drawn by llvmpipe.
TEST(DemoScreenshotTest, FromTheSplashToTheTurnedMainScreenTheScreensMatchTheReferences) {
    const fs::path work = fs::path(GC_BINARY_DIR) / "demo_screenshots";
    fs::remove_all(work);
    fs::create_directories(work);
    ::setenv("DEMO_BIN", GC_BINARY_DIR, 1);
    ::setenv("DEMO_DIR", work.c_str(), 1);
    ::setenv("DEMO_FRESH", "1", 1);
    ClientProcess demo({"/bin/bash", (kSource / "scripts/run-demo.sh").string(), "--device",
                        (kReferences / "device-800x360.json").string(), "--sim"},
                       work.parent_path() / "demo_screenshots.out");
    const auto code = demo.WaitForExit(std::chrono::seconds(120));
    ASSERT_EQ(code, 0) << demo.output();
    for (const char* name :
         {"splash.png", "server-list.png", "update-screen.png", "intro-screen.png",
          "login-screen.png", "main-screen.png", "main-screen-right.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto shot = ReadPng(work / name, error);
        ASSERT_TRUE(shot) << error;
        const auto reference = ReadPng(kReferences / name, error);
        ASSERT_TRUE(reference) << error;
        ASSERT_EQ(shot->width, 800);
        ASSERT_EQ(shot->height, 360);
        ASSERT_EQ(reference->width, shot->width);
        ASSERT_EQ(reference->height, shot->height);
        EXPECT_LT(DifferingShare(*shot, *reference), 0.005);
    }
}

}  // namespace
