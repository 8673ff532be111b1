/*
 * Pins the text formats the update exchanges and stores: the file list, the version answer, the
 * resume record and the report JSON. Most expectations compare whole strings, so separators,
 * member order and a missing final line feed are part of each contract. The list is refused as a
 * whole when one record is bad, whereas the resume record drops bad lines and keeps the rest.
 * Resume record changes are queued on the object and become certain on disk only after Wait, so
 * tests wait before loading the file into a second object.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "client/update/FileList.h"
#include "client/update/ResumeRecord.h"
#include "client/update/UpdateReports.h"
#include "client/update/VersionInfo.h"
#include "engine/core/Player.h"
#include "tests/engine/platform/TempDir.h"

namespace client {
namespace {

// 32 lower-case hex digits is the shape a record's md5 must have. Two different values let a test
// tell which of two records for one name won.
const std::string kMd5a(32, 'a');
const std::string kMd5b(32, 'b');

TEST(FileListTest, MalformedListsAreRefusedWhole) {
    // Valid by itself, so a row built on it fails only because of what the row appends.
    const std::string good = "1234|" + kMd5a + "|10";
    const std::vector<std::string> bad = {
        good + "\n",                         // LF after the last record
        good + "\n\n99|" + kMd5b + "|1",     // empty record
        good + "\r\n99|" + kMd5b + "|1",     // carriage return
        good + "\n1234|" + kMd5b + "|1",     // name twice
        "x|" + kMd5a.substr(1) + "|1",       // short md5
        "x|" + std::string(32, 'A') + "|1",  // upper case
        "x|" + kMd5a + "|-1",                // negative size
        "x|" + kMd5a + "|4294967296",        // beyond 32 bits
        "x|" + kMd5a + "|1|extra",           // four fields
        "|" + kMd5a + "|1",                  // empty name
        "..|" + kMd5a + "|1",                // not plain names
        ".|" + kMd5a + "|1",
        "../Config/version.txt|" + kMd5a + "|1",
        "/etc/passwd|" + kMd5a + "|1",
        "a\\b|" + kMd5a + "|1",
        "a\rb|" + kMd5a + "|1",                  // carriage return in a name
        std::string("a\0b|", 4) + kMd5a + "|1",  // NUL in a name
    };
    for (const auto& text : bad) {
        std::string error;
        EXPECT_FALSE(FileList::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // The accepted counterpart: a second record and a size of 0 are fine, and Write gives back the
    // same text without a final line feed.
    std::string error;
    const auto records = FileList::Parse(good + "\n99|" + kMd5b + "|0", error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ(FileList::Write(*records), good + "\n99|" + kMd5b + "|0");
}

TEST(FileListTest, TheBundleRoundTrips) {
    engine::Player player;
    const std::vector<FileList::Record> records = {{"1", kMd5a, 3}, {"2", kMd5b, 4}};
    std::string error;
    EXPECT_EQ(FileList::ReadBundle(FileList::WriteBundle(records), error), records) << error;
    EXPECT_FALSE(FileList::ReadBundle({1, 2, 3}, error));
    EXPECT_FALSE(error.empty());
}

TEST(VersionInfoTest, IdSplitsAtTheLastDot) {
    using V = VersionInfo::Versions;
    // Only the last dot separates: "1.2.345" gives 1.2 and 345, not 1 and 2.345.
    EXPECT_EQ(VersionInfo::SplitId("1.2.345"), (V{1.2, 345}));
    EXPECT_EQ(VersionInfo::SplitId("3.17"), (V{3, 17}));
    for (const char* bad : {"", "17", "1.2.", ".5", "a.1", "1.-2", "1.2x"}) {
        EXPECT_FALSE(VersionInfo::SplitId(bad)) << bad;
    }
}

TEST(VersionInfoTest, ReadsTheThreeMembersAndIgnoresOthers) {
    const auto info =
        VersionInfo::Parse(R"({"platform":"9999","id":"1.0.5","address":"demo","extra":1})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, "1.0.5");
    EXPECT_EQ(info->address, "demo");
    // A missing id reads as empty, but an id of the wrong type refuses the whole answer.
    EXPECT_EQ(VersionInfo::Parse(R"({"address":"x"})")->id, "");
    EXPECT_FALSE(VersionInfo::Parse("not json"));
    EXPECT_FALSE(VersionInfo::Parse(R"({"id":5})"));
}

TEST(ResumeRecordTest, AppendsRewritesAndLastRecordWins) {
    engine::testing::TempDir dir;
    const std::string path = dir.str() + "/Tmp/" + ResumeRecord::FILE_NAME;
    ResumeRecord record;
    // Neither the file nor its directory exists yet; Load says so, and the appends create both.
    EXPECT_FALSE(record.Load(path));
    std::string error;
    record.Append(path, "1", kMd5a);
    record.Append(path, "2", kMd5b);
    record.Append(path, "1", kMd5b);
    ASSERT_TRUE(record.Wait(error)) << error;

    ResumeRecord again;
    ASSERT_TRUE(again.Load(path));
    // The text keeps the superseded line for "1", while lookups and entries see one entry per name
    // with its latest md5.
    EXPECT_EQ(again.Text(), "1|" + kMd5a + "\n2|" + kMd5b + "\n1|" + kMd5b);
    EXPECT_TRUE(again.Has("1", kMd5b));
    EXPECT_FALSE(again.Has("1", kMd5a));
    EXPECT_EQ(again.entries().size(), 2u);
}

TEST(ResumeRecordTest, ForgetDropsEveryRecordOfTheName) {
    engine::testing::TempDir dir;
    // The name "12" begins with "1", so matching by prefix would wrongly drop it too.
    const std::string path =
        dir.Write(ResumeRecord::FILE_NAME, "1|" + kMd5a + "\n12|" + kMd5a + "\n1|" + kMd5b);
    ResumeRecord record;
    ASSERT_TRUE(record.Load(path));
    std::string error;
    record.Forget(path, "1");
    // Forgetting a name without a record changes nothing.
    record.Forget(path, "7");
    ASSERT_TRUE(record.Wait(error)) << error;
    EXPECT_EQ(record.entries().size(), 1u);
    ResumeRecord again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.Text(), "12|" + kMd5a);
    again.Append(path, "1", kMd5b);
    ASSERT_TRUE(again.Wait(error)) << error;
    EXPECT_EQ(again.Text(), "12|" + kMd5a + "\n1|" + kMd5b);
}

TEST(ResumeRecordTest, AFailedRewriteIsTold) {
    engine::testing::TempDir dir;
    const std::string path = dir.str() + "/Tmp/" + ResumeRecord::FILE_NAME;
    // The directory is not empty, so renaming a finished temporary file onto it must fail.
    std::filesystem::create_directories(path + "/taken");  // a directory in its place
    ResumeRecord record;
    record.Append(path, "1", kMd5a);
    std::string error;
    EXPECT_FALSE(record.Wait(error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    // Settled means that no write is pending, not that the writes succeeded.
    EXPECT_TRUE(record.Settled(error));
    EXPECT_FALSE(error.empty());
}

TEST(ResumeRecordTest, DamagedLinesAreDroppedNotTrusted) {
    engine::testing::TempDir dir;
    const std::string path = dir.Write(
        "DoneFile.txt", "1|" + kMd5a + "\n../x|" + kMd5a + "\ngarbage\n2|short\n3|" + kMd5b);
    ResumeRecord record;
    ASSERT_TRUE(record.Load(path));
    EXPECT_EQ(record.Text(), "1|" + kMd5a + "\n3|" + kMd5b);
}

TEST(UpdateReportsTest, CompactJsonInMemberOrder) {
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((UpdatePointInfo{"http://h/1/assetbundle/", "resource-update-start"}.ToJson()),
              R"({"dataPath":"http://h/1/assetbundle/","detail":"resource-update-start"})");
    UpdateFailPointInfo fail{"http://h/f", "127.0.0.1", UpdateReports::FAIL_FILE_LIST};
    EXPECT_EQ(fail.ToJson(),
              R"({"dataPath":"http://h/f","dataCDNIP":"127.0.0.1",)"
              R"("failType":"无法获取远端文件列表","detail":"resource-update-fail"})");
}

// Addresses are outside text: bytes that are not UTF-8 are replaced (U+FFFD)
// and the report is still valid JSON.
TEST(UpdateReportsTest, ReportsAreBuiltFromAnyBytes) {
    // The explicit length keeps the NUL: 9 characters of address plus 4 bytes make 13. The final
    // C3 opens a two-byte sequence that never completes.
    const std::string binary("http://h/\xE9\0\xFF\xC3", 13);
    for (const std::string& json :
         {UpdateFailPointInfo{binary, "\x80", "\xC3\xA9"}.ToJson(),
          UpdatePointInfo{binary, "x"}.ToJson(), VersionInfo{binary, "\xE9", binary}.ToJson()}) {
        // With exceptions off, a parse failure yields a discarded value that can be checked.
        const auto doc = nlohmann::json::parse(json, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << json;
        EXPECT_NE(json.find("\xEF\xBF\xBD"), std::string::npos) << json;
    }
    // Valid text, escapes and member order stay as they are.
    const auto doc =
        nlohmann::ordered_json::parse(UpdateFailPointInfo{binary, "", "\xC3\xA9"}.ToJson());
    EXPECT_EQ(doc["failType"], "\xC3\xA9");
    EXPECT_TRUE(doc["dataPath"].get<std::string>().starts_with("http://h/\xEF\xBF\xBD"));
    // NUL is valid UTF-8, so it survives as an escape instead of being replaced.
    EXPECT_NE(doc["dataPath"].get<std::string>().find('\0'), std::string::npos);
    // Needs ordered_json: the plain type sorts its keys and would put dataCDNIP first.
    EXPECT_EQ(doc.begin().key(), "dataPath");
}

}  // namespace
}  // namespace client
