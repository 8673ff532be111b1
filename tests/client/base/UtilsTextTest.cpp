// Utils' text, number, flag and version rules, each as a table of cases.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/base/FileUtil.h"
#include "client/base/StringUtil.h"
#include "client/base/Utils.h"
#include "engine/base/Base64.h"
#include "tests/engine/platform/TempDir.h"

namespace client {
namespace {

TEST(UtilsText, TimeFormat) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0s"},        {59, "59s"},      {60, "1m"},          {61, "1m 1s"},
        {3600, "1h"},     {3601, "1h 1s"},  {3661, "1h 1m 1s"},  {86400, "1d"},
        {90000, "1d 1h"}, {86460, "1d 1m"}, {90061, "1d 1h 1m"}, {172799, "1d 23h 59m"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Utils::GetTimeFormat(seconds), text) << seconds;
    }
}

TEST(UtilsText, NeedUpdate) {
    struct Case {
        double force;
        int res;
        const char* server;
        int expected;
    };
    const Case cases[] = {
        {1.0, 5, "1.1.7", 2},  {1.1, 5, "1.1.7", 1}, {1.1, 7, "1.1.7", -1},
        {1.2, 9, "1.1.7", -1}, {1.0, 0, "17", -1},   {99, 0, "17", -1},
        {1.0, 0, ".5", -1},    {1.0, 3, "1.4", 1},   {0.9, 3, "1.4", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::NeedUpdate(c.force, c.res, c.server), c.expected) << c.server;
    }
    EXPECT_THROW(Utils::NeedUpdate(1, 1, "a.b.c"), std::invalid_argument);
    EXPECT_THROW(Utils::NeedUpdate(1, 1, "1.1.x"), std::invalid_argument);
}

// Characters are 16-bit text units: above U+FFFF a character is two halves.
TEST(UtilsText, CharacterClasses) {
    struct Case {
        const char* text;
        bool emoji;
        bool nameRefused;
        bool numeric;
    };
    const Case cases[] = {
        {"\U0001F600", true, true, false},  // surrogate halves
        {"\uE000", true, true, false},      // private use
        {"\u0378", true, true, false},      // unassigned
        {"\u2702", true, true, false},      // first of the dingbat range
        {"\u2780", true, true, true},       // last of it, a digit too
        {"\u2781", false, true, true},      // past it
        {"中文名字", false, false, false},
        {"\u4E00", false, false, false},
        {"\u9FBB", false, false, false},
        {"\u9FBC", false, true, false},
        {"ab 12", false, true, false},  // a blank
        {"Abc123", false, false, false},
        {"\u0661\u0662\u0663", false, true, true},  // Arabic-Indic digits
        {"\u216B", false, true, true},              // Roman numeral twelve
        {"\u00BD", false, true, true},              // one half
        {"123", false, false, true},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::IsEmojiString(c.text), c.emoji) << c.text;
        EXPECT_EQ(Utils::NameCheck(c.text), c.nameRefused) << c.text;
        EXPECT_EQ(Utils::IsNumeric(c.text), c.numeric) << c.text;
    }
}

TEST(UtilsText, IsNumberTakesOnlyAsciiDigits) {
    EXPECT_TRUE(Utils::IsNumber(""));
    EXPECT_TRUE(Utils::IsNumber("0123456789"));
    EXPECT_FALSE(Utils::IsNumber("12a"));
    EXPECT_FALSE(Utils::IsNumber("-1"));
    EXPECT_FALSE(Utils::IsNumber("\u0661"));
}

TEST(UtilsText, String2ArrayGivesOneTextPerUnit) {
    EXPECT_EQ(Utils::String2Array("a中b"), (std::vector<std::string>{"a", "中", "b"}));
    EXPECT_EQ(Utils::String2Array("\U0001F600"), (std::vector<std::string>{"\uFFFD", "\uFFFD"}));
    EXPECT_TRUE(Utils::String2Array("").empty());
}

TEST(UtilsText, Base64AndDigests) {
    const std::string text = "中文 text ✓";
    EXPECT_EQ(Utils::Decode(Utils::Encode(text)), text);
    EXPECT_EQ(Utils::Encode("abc"), "YWJj");
    EXPECT_EQ(Utils::Encode("ab"), "YWI=");
    EXPECT_EQ(Utils::Encode(""), "");
    for (const char* bad : {"YWJ", "Y@Jj", "YW=j", "YQ==YQ==", "YWJj\n"}) {
        EXPECT_FALSE(engine::Base64::Decode(bad)) << bad;
        try {
            Utils::Decode(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("Decode"), std::string::npos);
        }
    }
    EXPECT_EQ(Utils::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::HashToMD5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Utils::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utils::HashToMD5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");

    engine::testing::TempDir dir;
    EXPECT_EQ(Utils::md5file(dir.Write("f", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    try {
        Utils::md5file(dir.str() + "/missing");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("md5file() fail, error:", 0), 0u) << error.what();
    }
}

TEST(UtilsText, StringFormatFailsWithTheFormatError) {
    EXPECT_EQ(Utils::StringFormat("{0}-{1}", {std::int64_t{3}, std::string("x")}), "3-x");
    EXPECT_THROW(Utils::StringFormat("{1}", {std::int64_t{3}}), FormatError);
}

TEST(UtilsText, Flags) {
    EXPECT_TRUE(Utils::get_sflag(0b10, 1));
    EXPECT_FALSE(Utils::get_sflag(0b10, 0));
    EXPECT_TRUE(Utils::get_sflag(0b10, 33));  // shift counts modulo 32
    EXPECT_FALSE(Utils::get_sflag(0xFF, 8));
    EXPECT_TRUE(Utils::get_int_sflag(0b10, 33));
    EXPECT_TRUE(Utils::get_int_sflag(INT32_MIN, 31));
    EXPECT_FALSE(Utils::get_int_sflag(0b10, 32));
    EXPECT_EQ(Utils::set_int_sflag(0, 33, false), 2);
    EXPECT_EQ(Utils::set_int_sflag(0, 31, false), INT32_MIN);
    EXPECT_EQ(Utils::set_int_sflag(5, 1, true), 5);  // setZero leaves the flags alone
    EXPECT_EQ(Utils::byteAndOp(0xF0, 0x3C), 0x30);
    EXPECT_EQ(Utils::IntAndOp(-1, 0x1234), 0x1234);
}

TEST(UtilsText, MaskWords) {
    Utils::SetMaskWords({"ab", "", "\U0001F600x", "bc", "AB"});
    struct Case {
        const char* text;
        const char* processed;
        bool allowed;
    };
    const Case cases[] = {
        {"xaby", "x**y", false}, {"abab", "****", false},
        {"abc", "**c", false},  // "ab" first: nothing left for "bc"
        {"xbc", "x**", false},   {"\U0001F600xy", "***y", false},  // two halves and x
        {"ABx", "**x", false},  // the check lower-cases the text, not the words
        {"aBx", "aBx", false},   {"safe", "safe", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::MaskWordProcess(c.text), c.processed) << c.text;
        EXPECT_EQ(Utils::MaskWordCheck(c.text), c.allowed) << c.text;
    }
    EXPECT_EQ(Utils::MaskWordProcess(std::nullopt), "");
    EXPECT_FALSE(Utils::MaskWordCheck(std::nullopt));

    Utils::SetMaskWords({"AB"});  // an upper-case word never matches the lower-cased text
    EXPECT_TRUE(Utils::MaskWordCheck("AB"));
    EXPECT_EQ(Utils::MaskWordProcess("AB"), "**");
    Utils::ClearMaskWords();
}

TEST(StringUtil, EncodingsReplaceWhatIsNotUtf8) {
    EXPECT_EQ(StringUtil::ConvertToUtf8("ok 中"), "ok 中");
    EXPECT_EQ(StringUtil::ConvertToUtf8("a\xFF"
                                        "b"),
              "a\uFFFD"
              "b");
    EXPECT_EQ(StringUtil::FromUtf16(u"\xD800x"), "\uFFFDx");  // an unpaired half
    EXPECT_EQ(StringUtil::ByteToString(StringUtil::StringToByte("中")), "中");
    EXPECT_EQ(StringUtil::StringToByte("中").size(), 3u);
}

}  // namespace
}  // namespace client
