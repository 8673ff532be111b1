#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(AtomicFileTest, ReplacesWholeAndLeavesNoTemporaryBehind) {
    testing::TempDir dir;
    const std::string path = dir.str() + "/sub/version.txt";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, "Resource_Version=1\r\n", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(path, "Resource_Version=22\r\n", error)) << error;
    EXPECT_EQ(Read(path), "Resource_Version=22\r\n");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryName(path)));
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldContentAndSaysWhy) {
    testing::TempDir dir;
    const std::string path = dir.str() + "/DoneFile.txt";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, "old", error));
    // The temporary name taken by a directory: the new bytes cannot land.
    std::filesystem::create_directory(AtomicFile::TemporaryName(path));
    EXPECT_FALSE(AtomicFile::Write(path, "new", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old");
}

TEST(AtomicFileTest, AFullDiskFailsVisibly) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string error;
    // /dev/full cannot be renamed over, but the write fails before that.
    testing::TempDir dir;
    const std::string link = dir.str() + "/full";
    std::filesystem::create_symlink("/dev/full", AtomicFile::TemporaryName(link));
    EXPECT_FALSE(AtomicFile::Write(link, std::string(1 << 16, 'x'), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(link));
}

TEST(AtomicFileTest, CopyReplacesWholeOrLeavesTheOldFile) {
    testing::TempDir dir;
    const std::string from = dir.Write("Download/f0", "new bytes");
    const std::string to = dir.str() + "/Resources/f0";
    std::string error;
    ASSERT_TRUE(AtomicFile::Copy(from, to, error)) << error;
    EXPECT_EQ(Read(to), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryName(to)));

    dir.Write("Download/f0", "newer");
    std::filesystem::create_directory(AtomicFile::TemporaryName(to));
    EXPECT_FALSE(AtomicFile::Copy(from, to, error));
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
    EXPECT_EQ(Read(to), "new bytes");
    EXPECT_FALSE(AtomicFile::Copy(dir.str() + "/missing", to, error));
    EXPECT_EQ(Read(to), "new bytes");
}

}  // namespace
}  // namespace engine
