/*
 * Pins down how tab-separated tables are parsed, scrambled and found on disk. The parsing tests
 * open literal texts from memory and read the records back through the table's own queries, with
 * logged errors as part of the expected result. The file tests build small trees in the temporary
 * directory and switch the resource mode, which decides the root a table is looked up under. They
 * also change the working directory of the whole process, so it is put back before a failed check
 * can end the test early.
 */
#include "client/resources/TableHandler.h"

#include "client/base/TableCipher.h"
#include "client/resources/ResourceManager.h"
#include "tests/client/startup/StartupFixture.h"

namespace client::testing {
namespace {

class TableHandlerTest : public StartupFixture {};

// Records as the queries see them: every cell of every record.
std::vector<std::vector<std::string>> Cells(const TableHandler& table) {
    // Rows are read to the table's field count, not to the length of their own line, so a padded
    // or cut record shows up as such.
    std::vector<std::vector<std::string>> records;
    for (int r = 0; r < table.GetRecordsNum(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < table.GetFieldsNum(); ++c) cells.push_back(table.GetValue(r, c));
        records.push_back(std::move(cells));
    }
    return records;
}

struct ParseCase {
    const char* what;
    const char* text;
    std::vector<std::vector<std::string>> records;
};

TEST_F(TableHandlerTest, TextFormatRules) {
    const ParseCase cases[] = {
        {"cells beyond the header are ignored", "k\ta\tb\n1\tx\ty\tz\n", {{"1", "x", "y"}}},
        {"CR LF and empty lines", "k\tv\r\n\r\n1\tone\r\n\n2\ttwo", {{"1", "one"}, {"2", "two"}}},
        {"comments are not records", "k\tv\n#1\tskip\n2\ttwo\n", {{"2", "two"}}},
        {"a tab-started line ends the table", "k\tv\n1\tone\n\tend\n3\tthree\n", {{"1", "one"}}},
        {"cells are kept as written", "k\tv\n 1 \t\"a b\" \n", {{" 1 ", "\"a b\" "}}},
        {"empty cells", "k\ta\tb\n1\t\t\n", {{"1", "", ""}}},
    };
    // A fresh handler for each case keeps the records of one text out of the next.
    for (const auto& c : cases) {
        TableHandler table;
        EXPECT_TRUE(table.OpenFromMemory(std::string_view(c.text))) << c.what;
        EXPECT_EQ(Cells(table), c.records) << c.what;
    }
}

TEST_F(TableHandlerTest, NulStartedLineEndsTheTable) {
    TableHandler table;
    // The explicit length carries the text past the embedded NUL. A view built from the pointer
    // alone would stop there, and the test could not tell whether the parser ends the table
    // itself.
    ASSERT_TRUE(table.OpenFromMemory(std::string_view("k\tv\n1\tone\n\0x\n2\t2\n", 18)));
    EXPECT_EQ(Cells(table), (std::vector<std::vector<std::string>>{{"1", "one"}}));
}

TEST_F(TableHandlerTest, ShortRecordIsReportedCountedAndPaddedSoLaterRecordsKeepTheirColumns) {
    TableHandler table;
    ASSERT_TRUE(table.OpenFromMemory(std::string_view("k\ta\tb\nshort\tx\n2\ty\tz\n")));
    EXPECT_EQ(Cells(table),
              (std::vector<std::vector<std::string>>{{"short", "x", ""}, {"2", "y", "z"}}));
    // Nothing stands between the colon and the comma because the text came from memory and has no
    // file name. The key is the record's first cell.
    EXPECT_EQ(console.texts(engine::LogLevel::Error),
              std::vector<std::string>{"<TableHandle> 数据数量不正确，文件：, key = short"});
}

TEST_F(TableHandlerTest, EmptyTextsAndQueriesOutsideTheTable) {
    TableHandler empty;
    EXPECT_FALSE(empty.OpenFromMemory(std::string_view("")));
    // Line breaks alone leave no header line, so this counts as empty too.
    EXPECT_FALSE(empty.OpenFromMemory(std::string_view("\r\n\n")));

    TableHandler table;
    ASSERT_TRUE(table.OpenFromMemory(std::string_view("id\tname\n1\tone\n")));
    EXPECT_EQ(table.GetFieldsNum(), 2);
    EXPECT_EQ(table.GetColumn(1), "name");
    // With one argument GetColumn gives a header name; with a record and a name it gives that
    // record's cell.
    EXPECT_EQ(table.GetColumn(0, "name"), "one");
    EXPECT_EQ(table.GetColumn(0, "missing"), "");
    // One record means row 1 is already past the end, and two fields mean column 2 is. Both give
    // an empty string without a log entry, which is checked before the negative row below adds
    // one.
    EXPECT_EQ(table.GetValue(1, 0), "");
    EXPECT_EQ(table.GetValue(0, 2), "");
    EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(table.GetValue(-1, 0), "");
    EXPECT_EQ(console.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Invalid search request : recordLine:-1 columNum:0"});
}

TEST_F(TableHandlerTest, ScramblingIsItsOwnInverseAndKeepsTextValid) {
    std::string error;
    const auto cipher = TableCipher::FromKey("0123456789abcdef", error);
    ASSERT_TRUE(cipher) << error;
    const std::string plain = "id\tname\n1\t英雄 😀 hero\n";
    const std::string scrambled = cipher->Apply(plain);
    EXPECT_NE(scrambled, plain);
    // XOR with the same key byte at the same position cancels out, so one Apply serves both
    // directions.
    EXPECT_EQ(cipher->Apply(scrambled), plain);
    // Position 0 is 'i' ^ '0'.
    EXPECT_EQ(scrambled[0], char('i' ^ '0'));

    // The first two keys have the wrong length, 5 and 17 bytes. The other two are 16 bytes long
    // and fail on content: a DEL control character, and a Chinese character that takes three bytes
    // in UTF-8.
    for (const char* bad :
         {"short", "0123456789abcdefX", "0123456789abcde\x7f", "键0123456789abc"}) {
        EXPECT_FALSE(TableCipher::FromKey(bad, error)) << bad;
    }
}

TEST_F(TableHandlerTest, FileModesReadTheTreeByBundleFolder) {
    // Mode 0: the application data directory, "_" standing for "/".
    dir.Write("app/Data/Data/items.txt", "id\tv\n1\tfrom-app\n");
    engine::Directories::SetApplicationDataDir(dir.str() + "/app");
    AppConst::resourceMode = 0;
    TableHandler fromApp;
    ASSERT_TRUE(fromApp.OpenFromData("items"));
    EXPECT_EQ(fromApp.GetValue(0, 1), "from-app");

    // Mode 2: the working directory's Assets/.
    AppConst::resourceMode = 2;
    const auto cwd = std::filesystem::current_path();
    dir.Write("work/Assets/Data/Data/items.txt", "id\tv\n1\tfrom-work\n");
    std::filesystem::current_path(dir.path() / "work");
    TableHandler fromWork;
    const bool opened = fromWork.OpenFromData("items");
    TableHandler missing;
    const bool missingOpened = missing.OpenFromData("nothing");
    // The directory is restored before the ASSERT below, since a failing ASSERT returns at once
    // and would leave later tests running inside the temporary tree. The open results are kept in
    // variables for that reason.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(opened);
    EXPECT_EQ(fromWork.GetValue(0, 1), "from-work");
    EXPECT_FALSE(missingOpened);
    EXPECT_EQ(
        console.texts(engine::LogLevel::Error),
        std::vector<std::string>{"<TableHandler> 不存在文件" + (dir.path() / "work").string() +
                                 "/Assets/Data/Data/nothing.txt"});
}

TEST_F(TableHandlerTest, FileModesReadTablesOfTheObjectMapByEditorPath) {
    // A folder with "_" and capitals: its lower-case bundle name cannot be turned back.
    dir.Write(
        "work/Assets/Data/Data/resmap_obj.txt",
        "key\teditorPath\tabName\nSounds\tAssets/Data/My_Tables/Sounds.txt\tdata_my_tables\n");
    dir.Write("work/Assets/Data/My_Tables/Sounds.txt", "id\tname\n1\tclick\n");
    // Points mode 0 at the same Assets folder that mode 2 reaches through the working directory,
    // so one tree serves both passes.
    engine::Directories::SetApplicationDataDir(dir.str() + "/work/Assets");
    auto* manager = engine::SceneObject::Create("Game")->AddComponent<ResourceManager>();
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path() / "work");
    std::vector<std::string> cells;
    for (int mode : {0, 2}) {
        AppConst::resourceMode = mode;
        manager->OnInit();  // mode 2 is a bundle mode: no manifest here, reported
        console.Clear();
        TableHandler sounds;
        // Results are collected and compared after the loop, when the working directory is back in
        // place.
        cells.push_back(sounds.OpenFormResmap("Sounds") ? sounds.GetValue(0, 1) : "not opened");
        EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty()) << mode;
    }
    std::filesystem::current_path(cwd);
    EXPECT_EQ(cells, (std::vector<std::string>{"click", "click"}));
}

}  // namespace
}  // namespace client::testing
