/*
 * Feeds argument lists to ParseOptions and checks both outcomes: a set of options, or an error
 * message in their place. The accepted cases cover defaults, derived values and the splitting of a
 * screenshot argument into file and frame. The render mode is settled in a second step, where
 * EffectiveRenderMode combines the parsed options with whether the input script takes screenshots.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, DefaultsAndValues) {
    auto r = ParseOptions({"--package", "/p", "--data", "/d", "--frames", "10", "--sim",
                           "--fixed-step", "0.05", "--input", "clicks.txt"});
    ASSERT_TRUE(r.options) << r.error;
    // Derived from the package directory by adding "/assets"; no option here sets it directly.
    EXPECT_EQ(r.options->appDataDir, "/p/assets");
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_TRUE(r.options->simulated);
    EXPECT_DOUBLE_EQ(r.options->fixedStep, 0.05);
    // Neither the scene nor the audio output was given, so these two are defaults.
    EXPECT_EQ(r.options->scene, "Game");
    EXPECT_EQ(r.options->inputScript, "clicks.txt");
    EXPECT_EQ(r.options->audio, "null");
    // The audio value is kept as written, prefix included.
    for (const std::string out : {"wav:run.wav", "device", "device:Card"}) {
        auto withAudio = ParseOptions({"--package", "/p", "--data", "/d", "--audio", out});
        ASSERT_TRUE(withAudio.options) << withAudio.error;
        EXPECT_EQ(withAudio.options->audio, out);
    }
    EXPECT_NE(std::string(UsageText()).find("--input FILE"), std::string::npos);
}

TEST(OptionsTest, PixelsAreOffUnlessAScreenshotOrTheRenderOptionAsks) {
    // The extra arguments follow the two required ones. A frame of -1 means that the argument
    // named no frame.
    struct Case {
        std::vector<std::string> extra;
        bool scriptShoots;
        RenderMode mode;
        std::string file;
        int frame;
    };
    const std::vector<Case> cases = {
        {{}, false, RenderMode::Off, "", -1},
        {{}, true, RenderMode::Headless, "", -1},
        {{"--screenshot", "shot.png"}, false, RenderMode::Headless, "shot.png", -1},
        {{"--screenshot", "out/shot.png@12"}, false, RenderMode::Headless, "out/shot.png", 12},
        {{"--screenshot", "a@b/shot.png"}, false, RenderMode::Headless, "a@b/shot.png", -1},
        {{"--screenshot", "a@b.png"}, false, RenderMode::Headless, "a@b.png", -1},
        {{"--screenshot", "a.png@x"}, false, RenderMode::Headless, "a.png@x", -1},
        {{"--render", "off"}, true, RenderMode::Off, "", -1},
        {{"--render", "headless"}, false, RenderMode::Headless, "", -1},
        {{"--render", "window"}, true, RenderMode::Window, "", -1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--package", "/p", "--data", "/d"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = ParseOptions(args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(EffectiveRenderMode(*r.options, c.scriptShoots), c.mode) << args.back();
        EXPECT_EQ(r.options->screenshot, c.file);
        EXPECT_EQ(r.options->screenshotFrame, c.frame);
    }
}

TEST(OptionsTest, BadInputIsOneLineError) {
    // The cases cover a missing required option, a missing value, an option standing where a value
    // belongs, numbers out of range and unknown words. Frame 0 is refused although "@12" is
    // accepted, and "@5" leaves no file name. Turning rendering off contradicts an explicit
    // screenshot, so that pair is an error and not a silent choice.
    const std::vector<std::vector<std::string>> cases = {
        {"--data", "/d"},
        {"--package", "/p"},
        {"--package", "/p", "--data", "/d", "--frames", "ten"},
        {"--package", "/p", "--data", "/d", "--frames", "-1"},
        {"--package", "/p", "--data", "/d", "--fixed-step", "0"},
        {"--package", "/p", "--data", "/d", "--what"},
        {"--package"},
        {"--package", "--data", "/d"},
        {"--package", "/p", "--data", "/d", "--input"},
        {"--package", "/p", "--data", "/d", "--input", "--sim"},
        {"--package", "/p", "--data", "/d", "--audio", "speaker"},
        {"--package", "/p", "--data", "/d", "--audio", "wav:"},
        {"--package", "/p", "--data", "/d", "--render", "gpu"},
        {"--package", "/p", "--data", "/d", "--screenshot", "a.png@0"},
        {"--package", "/p", "--data", "/d", "--screenshot", "@5"},
        {"--package", "/p", "--data", "/d", "--render", "off", "--screenshot", "s.png"},
    };
    for (const auto& args : cases) {
        auto r = ParseOptions(args);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace app
