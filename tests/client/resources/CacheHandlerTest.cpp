/*
 * Checks a list of lines backed by a text file: opening a file fills the list, and changing the
 * list writes it back as a whole. Each test builds its own handler, and a second handler on the
 * same path shows what really reached the disk. A handler that was filled from memory or package
 * data has no file behind it.
 */
#include "client/resources/CacheHandler.h"

#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

class CacheHandlerTest : public StartupFixture {
  protected:
    std::string file = dir.str() + "/cache/records.txt";
};

TEST_F(CacheHandlerTest, EveryChangeRewritesTheWholeFileWithCrLf) {
    CacheHandler cache;
    // Open returns false here, yet the path is kept: the Adds below write to it.
    EXPECT_FALSE(cache.Open(file));
    cache.Add("first");
    cache.Add("second");
    EXPECT_EQ(ReadFile(file), "first\r\nsecond\r\n");
    cache.Modify(0, "changed");
    cache.Remove(1);
    EXPECT_EQ(ReadFile(file), "changed\r\n");

    CacheHandler reread;
    ASSERT_TRUE(reread.Open(file));
    EXPECT_EQ(reread.GetNum(), 1);
    EXPECT_EQ(reread.Get(0), "changed");
    reread.Clear();
    EXPECT_EQ(ReadFile(file), "");
}

TEST_F(CacheHandlerTest, ReadingTrimsAndSkipsCommentsAndEmptyLines) {
    CacheHandler cache;
    EXPECT_TRUE(cache.OpenFromMemory(std::string_view("  a  \r\n\n# note\n\tb\n")));
    EXPECT_EQ(cache.GetNum(), 2);
    EXPECT_EQ(cache.Get(0), "a");
    EXPECT_EQ(cache.Get(1), "b");
    // Input of blank lines alone yields no entry, and that counts as failure.
    EXPECT_FALSE(cache.OpenFromMemory(std::string_view(" \r\n\n")));
}

TEST_F(CacheHandlerTest, IndexesOutsideTheList) {
    CacheHandler cache;
    cache.Open(file);
    for (const char* v : {"1", "2", "3", "4", "5"}) cache.Add(v);
    // With the file gone, its absence after Modify proves that no write took place.
    std::filesystem::remove(file);
    cache.Modify(5, "x");  // changes and writes nothing
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(cache.Get(4), "5");
    EXPECT_EQ(cache.Get(-1), "");
    EXPECT_EQ(cache.Get(5), "");
    EXPECT_THROW(cache.Remove(5), std::out_of_range);
    EXPECT_EQ(cache.GetNum(), 5);
}

TEST_F(CacheHandlerTest, OpenFromDataReadsThePackageDataAndWritesNowhere) {
    WritePackageFile("Data/list.txt", "one\ntwo\n");
    AppConst::Reset();
    CacheHandler cache;
    cache.Add("kept");  // no path yet: reported, nothing written
    ASSERT_TRUE(cache.OpenFromData("list.txt"));
    EXPECT_EQ(cache.GetNum(), 3);  // not emptied first
    EXPECT_EQ(cache.Get(2), "two");
    EXPECT_EQ(cache.fileName(), "");
}

}  // namespace
}  // namespace client::testing
