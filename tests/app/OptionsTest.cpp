#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, DefaultsAndValues) {
    auto r = ParseOptions({"--package", "/p", "--data", "/d", "--frames", "10", "--sim",
                           "--fixed-step", "0.05", "--input", "clicks.txt"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->appDataDir, "/p/assets");
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_TRUE(r.options->simulated);
    EXPECT_DOUBLE_EQ(r.options->fixedStep, 0.05);
    EXPECT_EQ(r.options->scene, "Game");
    EXPECT_EQ(r.options->inputScript, "clicks.txt");
    EXPECT_EQ(r.options->audio, "null");
    for (const std::string out : {"wav:run.wav", "device", "device:Card"}) {
        auto withAudio = ParseOptions({"--package", "/p", "--data", "/d", "--audio", out});
        ASSERT_TRUE(withAudio.options) << withAudio.error;
        EXPECT_EQ(withAudio.options->audio, out);
    }
    EXPECT_NE(std::string(UsageText()).find("--input FILE"), std::string::npos);
}

TEST(OptionsTest, BadInputIsOneLineError) {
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
