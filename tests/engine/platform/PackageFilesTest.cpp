/*
 * Checks how PackageFiles::Read turns a path into bytes or an error. A "!assets/" marker after the
 * package path leads into the "assets" directory inside it, while other paths are read as they
 * stand. The fixture lays out a small package with one file beside it, and resets the static
 * request log before and after each test.
 */
#include "engine/platform/PackageFiles.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace engine {
namespace {

class PackageFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PackageFiles::Reset();
        dir.Write("pkg/assets/app.txt", "PlatID=2\r\n");
        dir.Write("pkg/assets/Data/table.txt", "a\tb");
        // This lies next to the package, so the climbing paths in the refusal test would reach a
        // real file if they were followed.
        dir.Write("secret.txt", "outside");
        package = (dir.path() / "pkg").string();
    }
    void TearDown() override { PackageFiles::Reset(); }

    testing::TempDir dir;
    std::string package;
};

TEST_F(PackageFilesTest, AssetsMarkerReadsFromTheAssetDirectory) {
    const auto app = PackageFiles::Read(package + "!assets/app.txt");
    ASSERT_TRUE(app.bytes) << app.error;
    EXPECT_EQ(*app.bytes, "PlatID=2\r\n");

    const auto nested = PackageFiles::Read(package + "!assets/Data/table.txt");
    ASSERT_TRUE(nested.bytes) << nested.error;
    EXPECT_EQ(*nested.bytes, "a\tb");

    const auto plain = PackageFiles::Read(package + "/assets/app.txt");
    ASSERT_TRUE(plain.bytes) << plain.error;
    EXPECT_EQ(*plain.bytes, "PlatID=2\r\n");

    // The log keeps the paths as they were asked for, marker included and in call order, not the
    // file names they lead to.
    EXPECT_EQ(
        PackageFiles::requests(),
        (std::vector<std::string>{package + "!assets/app.txt", package + "!assets/Data/table.txt",
                                  package + "/assets/app.txt"}));
}

TEST_F(PackageFilesTest, ParentComponentsAfterTheMarkerAreRefused) {
    // The rule concerns the component itself and not where the path ends up: the last one returns
    // to an existing asset and is still refused.
    const std::string paths[] = {
        "!assets/../../secret.txt",
        "!assets/..",
        "!assets/Data/../../../secret.txt",
        "!assets/../assets/app.txt",
    };
    for (const auto& suffix : paths) {
        const auto result = PackageFiles::Read(package + suffix);
        EXPECT_FALSE(result.bytes) << suffix;
        EXPECT_NE(result.error.find(".."), std::string::npos) << result.error;
    }
    // Names that merely contain dots are ordinary names.
    dir.Write("pkg/assets/..hidden/v1..2.txt", "dots");
    // A plain search for two dots would refuse this path, so the check has to compare whole
    // components.
    const auto dotted = PackageFiles::Read(package + "!assets/..hidden/v1..2.txt");
    ASSERT_TRUE(dotted.bytes) << dotted.error;
    EXPECT_EQ(*dotted.bytes, "dots");
}

TEST_F(PackageFilesTest, MissingFilesAndDirectoriesGiveNoBytesAndAReason) {
    // The second path exists but is a directory, so existence alone does not make a read succeed.
    // The error quotes the path as the caller gave it, with the marker.
    for (const auto& path : {package + "!assets/none.txt", package + "!assets/Data",
                             (dir.path() / "nowhere.bin").string()}) {
        const auto result = PackageFiles::Read(path);
        EXPECT_FALSE(result.bytes) << path;
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace engine
