/*
 * Checks that AtomicFile replaces a file as a whole or leaves the old one as it was, for Write,
 * Copy and LinkOrCopy alike. The new bytes first land under the path that TemporaryName returns
 * and then take the target's name, so the tests provoke failures by putting a directory or a link
 * to a device at that path beforehand. After a failure they look for the step named in the error
 * text and read the target again to see its old bytes. The durable variants are watched through
 * SyncCalls, which records the syncs in order and decides their results.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/engine/platform/TempDir.h"
#include "tests/support/SyncCalls.h"

namespace engine {
namespace {

// Binary mode keeps "\r\n" as it was written. A file that cannot be opened reads as an empty
// string, with no error of its own.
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
    // The folder "sub" does not exist yet, so Write has to create the parent of its target as
    // well.
    ASSERT_TRUE(AtomicFile::Write(path, "Resource_Version=1\r\n", error)) << error;
    // The second write meets an existing file, so this is the call that tests replacing rather
    // than creating.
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
    // The directory in the way makes opening the temporary fail, before a byte is written and well
    // before the target could be touched.
    EXPECT_FALSE(AtomicFile::Write(path, "new", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old");
}

TEST(AtomicFileTest, AFullDiskFailsVisibly) {
    // /dev/full is a Linux device that opens normally and then fails writes with "no space left";
    // where it is absent the test cannot run.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string error;
    // /dev/full cannot be renamed over, but the write fails before that.
    testing::TempDir dir;
    const std::string link = dir.str() + "/full";
    const std::string temporary = AtomicFile::TemporaryName(link);
    // Temporaries live in a folder of their own, and no write has created it in this fresh
    // directory, so it is made by hand before the link goes in.
    std::filesystem::create_directories(std::filesystem::path(temporary).parent_path());
    std::filesystem::create_symlink("/dev/full", temporary);
    // Opening the link succeeds, so the 65536 bytes get as far as the write; hence "cannot write"
    // here and not "cannot open".
    EXPECT_FALSE(AtomicFile::Write(link, std::string(1 << 16, 'x'), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // A rename would have moved the symlink itself to this name, and exists() follows it to the
    // device, so false shows that no rename took place.
    EXPECT_FALSE(std::filesystem::exists(link));
}

TEST(AtomicFileTest, CopyReplacesWholeOrLeavesTheOldFile) {
    testing::TempDir dir;
    const std::string from = dir.Write("Download/f0", "new bytes");
    const std::string to = dir.str() + "/Resources/f0";
    std::string error;
    // "Resources" is not there yet: Copy creates the target's folder, as Write does.
    ASSERT_TRUE(AtomicFile::Copy(from, to, error)) << error;
    EXPECT_EQ(Read(to), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryName(to)));

    dir.Write("Download/f0", "newer");
    // create_directory makes one level and throws if the parent is missing, so this relies on the
    // first copy having removed its temporary but left the folder around it.
    std::filesystem::create_directory(AtomicFile::TemporaryName(to));
    EXPECT_FALSE(AtomicFile::Copy(from, to, error));
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
    EXPECT_EQ(Read(to), "new bytes");
    EXPECT_FALSE(AtomicFile::Copy(dir.str() + "/missing", to, error));
    EXPECT_EQ(Read(to), "new bytes");
}

TEST(AtomicFileTest, LinkOrCopyGivesTheBytesASecondNameOrLeavesTheOldFile) {
    testing::TempDir dir;
    const std::string from = dir.Write("Download/f0", "new bytes");
    const std::string to = dir.Write("Resources/f0", "old bytes");
    const std::string temporary = AtomicFile::TemporaryName(to);
    std::string error;
    // Unlike in the Copy test, the target already exists here, so the first call already has to
    // replace something.
    ASSERT_TRUE(AtomicFile::LinkOrCopy(from, to, error)) << error;
    EXPECT_EQ(Read(to), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // Once more, as a resumed update does: already the same file.
    ASSERT_TRUE(AtomicFile::LinkOrCopy(from, to, error)) << error;
    // POSIX rename does nothing, and still succeeds, when both names are links to the same file.
    // The temporary would then survive a repeated link, so its absence is checked again here.
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // The downloads go away after the copy; the bytes stay.
    std::filesystem::remove(from);
    EXPECT_EQ(Read(to), "new bytes");

    EXPECT_FALSE(AtomicFile::LinkOrCopy(dir.str() + "/missing", to, error));
    EXPECT_EQ(Read(to), "new bytes");
    // An empty directory could be deleted by a plain remove; the child "taken" keeps this one in
    // place, so the temporary name stays occupied.
    std::filesystem::create_directories(temporary + "/taken");
    EXPECT_FALSE(AtomicFile::LinkOrCopy(dir.Write("Download/f1", "newer"), to, error));
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
    EXPECT_EQ(Read(to), "new bytes");
}

// Bytes that cannot be synced to a disk (here a device without one) never
// replace the old content: a power cut could otherwise lose both.
TEST(AtomicFileTest, BytesThatCannotBeSyncedDoNotReplaceTheFile) {
    testing::TempDir dir;
    const std::string path = dir.Write("Config/version.txt", "old");
    const std::string temporary = AtomicFile::TemporaryName(path);
    std::filesystem::create_directories(std::filesystem::path(temporary).parent_path());
    // /dev/null accepts the open and the write, which leaves the sync as the first step that can
    // fail.
    std::filesystem::create_symlink("/dev/null", temporary);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(path, "new", error));
    EXPECT_NE(error.find("cannot sync"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old");
}

// A durable copy syncs the bytes before the rename and the directory after
// it; a file system that cannot sync a directory still orders the rename,
// but a file whose bytes cannot be synced never replaces the old one.
TEST(AtomicFileTest, ADurableCopySyncsTheFileThenItsDirectory) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const std::string from = dir.Write("Tmp/f0", "new");
    const std::string path = dir.Write("Resources/f0", "old");
    // The recorded paths are compared as text, so symbolic links in the temporary directory's own
    // path are resolved first.
    const std::string folder = fs::canonical(fs::path(path).parent_path()).string();
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "copy");
        std::string error;
        {
            // A directory sync answers EINVAL here, which the copy must tolerate and still return
            // true. The inner block ends this recorder before the next one is installed.
            test_support::SyncCalls syncs(
                [](const test_support::SyncCall& c) { return c.directory ? EINVAL : 0; });
            EXPECT_TRUE(link ? AtomicFile::LinkOrCopy(from, path, error, true)
                             : AtomicFile::Copy(from, path, error, true))
                << error;
            const auto calls = syncs.calls();
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_FALSE(calls[0].directory);
            // The temporary is gone by now, renamed to the target; canonical() would throw on a
            // missing path, while weakly_canonical() resolves the part that exists.
            EXPECT_EQ(calls[0].path,
                      fs::weakly_canonical(AtomicFile::TemporaryName(path)).string());
            EXPECT_TRUE(calls[1].directory);
            EXPECT_EQ(calls[1].path, folder);
        }
        EXPECT_EQ(Read(path), "new");
        fs::remove(path);  // a link's bytes are from's as well
        dir.Write("Resources/f0", "old");

        // Now the other way round: the file's own sync fails and the directory's would succeed, so
        // the call must report failure before the rename.
        test_support::SyncCalls failing(
            [](const test_support::SyncCall& c) { return c.directory ? 0 : EINVAL; });
        EXPECT_FALSE(link ? AtomicFile::LinkOrCopy(from, path, error, true)
                          : AtomicFile::Copy(from, path, error, true));
        EXPECT_NE(error.find("cannot sync"), std::string::npos) << error;
        // The unchanged "old" is also the state the second pass of the loop starts from.
        EXPECT_EQ(Read(path), "old");
    }
}

// Any name may be a file of the directory, so no temporary is ever made in it.
TEST(AtomicFileTest, TemporariesNeverTakeANameInTheFilesDirectory) {
    testing::TempDir dir;
    const std::string home = dir.str() + "/Resources/";
    std::string error;
    // "y2.writing" is written before "y2": a scheme that appended ".writing" beside the target
    // would destroy the first file while writing the second. Each file holds its own name as
    // content, so a mix-up shows when it is read.
    for (const char* name : {"y2.writing", "y2", "filelist.writing", "filelist"}) {
        // For Resources/y2 the temporary's parent is .Resources.writing, a sibling of the folder
        // and not something inside it.
        EXPECT_EQ(std::filesystem::path(AtomicFile::TemporaryName(home + name)).parent_path(),
                  std::filesystem::path(dir.str() + "/.Resources.writing"));
        ASSERT_TRUE(AtomicFile::Write(home + name, name, error)) << error;
    }
    ASSERT_TRUE(AtomicFile::Copy(home + "y2", home + "y3", error, true)) << error;
    ASSERT_TRUE(AtomicFile::LinkOrCopy(home + "y3", home + "y4.writing", error, true)) << error;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        names.insert(entry.path().filename().string());
    // Four written files and two copies make six names. Comparing the exact set also catches a
    // stray temporary, and a set is used because directory order is unspecified.
    EXPECT_EQ(names, (std::set<std::string>{"filelist", "filelist.writing", "y2", "y2.writing",
                                            "y3", "y4.writing"}));
    EXPECT_EQ(Read(home + "y2.writing"), "y2.writing");
    // y2 was copied to y3 and y3 to y4.writing, so the content is still "y2".
    EXPECT_EQ(Read(home + "y4.writing"), "y2");
}

}  // namespace
}  // namespace engine
