// Utils, XRandom and the data components as the scripts see them, with
// Utils reaching the tables, localization and the SDK through the start-up
// module's bridge.

#include <gtest/gtest.h>

#include "client/base/DataComponents.h"
#include "client/base/Utils.h"
#include "client/base/XRandom.h"
#include "client/resources/Localization.h"
#include "client/resources/ResourceManager.h"
#include "engine/serialize/TypeRegistry.h"
#include "tests/client/scripting/LuaFixture.h"

namespace client {
namespace {

// Writes the tables as source text, then starts the manager and the scripts on them, so a test can
// call the same operations from C++ and from Lua and compare the results.
class UtilsScript : public testing::LuaFixture {
  protected:
    UtilsScript() {
        // Mask words and localized texts are static, so they are cleared here and again in the
        // destructor; otherwise one test's tables could show through in another.
        Utils::ClearMaskWords();
        Localization::Reset();
        // The paths end in the same Data/Data/<name>.txt that Table() writes, so a table's name,
        // its key and its path have to agree.
        Table("resmap_obj",
              "key\tpath\tbundle\n"
              "MaskWord\tAssets/Data/Data/MaskWord.txt\tData_Data\n"
              "LocalizationConfig\tAssets/Data/Data/LocalizationConfig.txt\tData_Data\n"
              "localization\tAssets/Data/Data/localization.txt\tData_Data\n");
        // Header-only tables are present but hold no records.
        Table("resmap_prefab", "key\tpath\tbundle\n");
        Table("resmap_sprite", "key\tpath\tbundle\n");
        Table("localizationResConfig", "key\tCN\tEN\n");
        Table("LocalizationConfig", "id\ta\tb\tc\td\tsystem\tfit\tspace\n");
        // The three texts are for days, hours and minutes ago, in that order, with {0} standing
        // for the number.
        Table("localization", "id\ttext\n240003\t{0}天前\n240004\t{0}小时前\n240005\t{0}分钟前\n");
        // The first record is skipped, as are empty cells.
        Table("MaskWord", "id\tword\n0\tskipped\n1\tbad\n2\t\n3\t坏蛋\n");
        AppConst::configPath = data + "/Config/";
        // Comes after all the Table() calls, so the full set of tables is in place when the
        // manager and the scripts start.
        manager->OnInit();
        Start("");
    }
    ~UtilsScript() override {
        Utils::ClearMaskWords();
        Localization::Reset();
    }
    void Table(const std::string& name, const std::string& text) {
        Source("Data/Data/" + name + ".txt", text);
    }
    // The code is a whole chunk and needs its own return, unlike Eval, which is given a bare
    // expression.
    std::string Run(const std::string& code) {
        return lua->lua()->Load(code, "test").Call<std::string>();
    }
};

TEST_F(UtilsScript, BlockedWordsComeFromTheTableFromItsSecondRecordOn) {
    // One star replaces each character, not each byte: the two Chinese characters become two
    // stars. The word "skipped" survives because it stands in the first record.
    EXPECT_EQ(Eval<std::string>("Utils.MaskWordProcess('a bad 坏蛋 skipped')"), "a *** ** skipped");
    // False means that the text contains a blocked word. The table holds "bad" in lower case, so
    // the match ignores case.
    EXPECT_FALSE(Eval<bool>("Utils.MaskWordCheck('BAD')"));
    EXPECT_TRUE(Eval<bool>("Utils.MaskWordCheck('skipped')"));
}

TEST_F(UtilsScript, OutLineTimeTakesTheLocalizedTexts) {
    Localization::Init();
    // Anything under a minute still counts as one. Otherwise the largest unit that fits is used
    // and rounded down: 600 / 60 is 10 minutes, 7200 / 3600 is 2 hours, and 90000 / 86400 gives 1
    // day.
    const std::pair<int, const char*> cases[] = {
        {0, "1分钟前"}, {59, "1分钟前"}, {600, "10分钟前"}, {7200, "2小时前"}, {90000, "1天前"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Eval<std::string>("Utils.GetOutLineTime(" + std::to_string(seconds) + ")"), text);
    }
}

TEST_F(UtilsScript, MainUrlNamesThePlatformZoneAndVersion) {
    AppConst::mainURL = "http://127.0.0.1:9/main";
    AppConst::zone = "7";
    // The C++ result is checked against the literal form first, so the script call below can be
    // compared with it.
    EXPECT_EQ(Utils::MainURL("1.2"),
              "http://127.0.0.1:9/main?platform=" + sdk->GetPlatformID() + "&zone=7&version=1.2");
    EXPECT_EQ(Eval<std::string>("Utils.MainURL('1.2')"), Utils::MainURL("1.2"));
}

TEST_F(UtilsScript, ScriptsCallTheOperations) {
    EXPECT_EQ(Run("return Utils.Decode(Utils.Encode('中文'))"), "中文");
    // The value comes first and the bit index second. Index 33 wraps to bit 1 (33 modulo 32),
    // which is set in 2, hence "true"; setting bit 3 of 0 gives 8.
    EXPECT_EQ(
        Run("return tostring(Utils.get_int_sflag(2, 33)) .. Utils.set_int_sflag(0, 3, false)"),
        "true8");
    // The Lua array starts at 1 while the placeholders start at 0, so the first element fills {0}.
    EXPECT_EQ(Run("return Utils.StringFormat('{0}/{1}', {3, 'x'})"), "3/x");
    // 3661 seconds are 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(Run("return Utils.GetTimeFormat(3661) .. '|' .. Utils.NeedUpdate(1.0, 5, '1.1.7')"),
              "1h 1m 1s|2");
    EXPECT_EQ(Run("return table.concat(Utils.String2Array('ab'), ',')"), "a,b");
    // A failure in the C++ code has to reach the script as a Lua error that pcall can catch, with
    // the operation named in its message.
    EXPECT_NE(Run("local ok, e = pcall(Utils.Decode, '@@@@'); return tostring(ok) .. e")
                  .find("Decode() fail"),
              std::string::npos);
    EXPECT_EQ(Run("local ok = pcall(Utils.Decode, '@@@@'); return tostring(ok)"), "false");
    EXPECT_NE(
        Run("local ok, e = pcall(Utils.md5file, 'nope'); return e").find("md5file() fail, error:"),
        std::string::npos);
    EXPECT_EQ(Run("return Utils.deviceModel .. tostring(Utils.IsWifi)"), "Desktoptrue");
    EXPECT_EQ(Run("return tostring(Utils.EditorLoadPrefab('x'))"), "nil");
}

// 64-bit values travel as boxed integers; plain numbers are accepted as seeds.
TEST_F(UtilsScript, XRandomWithBoxedSeeds) {
    // This seed is beyond 2^53, where a plain Lua number loses exactness, so it is passed with the
    // LL suffix; the boxed result prints with the same suffix.
    XRandom max(INT64_MAX);
    const std::int64_t firstLong = max.nextLong();
    EXPECT_EQ(Run("local r = XRandom.New(0x7fffffffffffffffLL); return tostring(r:nextLong())"),
              std::to_string(firstLong) + "LL");
    XRandom fortyTwo(42);
    // Each draw advances its generator, so both sides must be fresh to compare first values.
    EXPECT_EQ(Eval<int>("XRandom.New(42):nextInt()"), fortyTwo.nextInt());
    EXPECT_EQ(Eval<int>("XRandom.New(42LL):nextInt()"), XRandom(42).nextInt());
    // Setting the seed again restarts the sequence, and -1 must give the same draw as a plain
    // number and as a boxed one.
    EXPECT_EQ(Run("local r = XRandom.New(-1); local a = r:nextInt(10); r:setSeed(-1LL);"
                  "return tostring(a == r:nextInt(10))"),
              "true");
    EXPECT_EQ(Run("return tostring(#XRandom.New(1):nextBytes(9))"), "9");
    EXPECT_NE(Run("local ok, e = pcall(function() XRandom.New(1):nextInt(0) end); return e")
                  .find("bound must be positive"),
              std::string::npos);
    // 0.5 is a number but not an integer, so it is refused as a seed.
    EXPECT_NE(Run("local ok, e = pcall(XRandom.New, 0.5); return tostring(e)").find("64-bit"),
              std::string::npos);
    // With no seed given there is no value to expect, so only the upper bound is checked.
    EXPECT_EQ(Run("return tostring(XRandom.New():nextDouble() < 1)"), "true");
}

TEST_F(UtilsScript, DataComponentsAreRegisteredWithTheirFields) {
    for (const char* type : {"ShareData", "NodeViewProp", "ScenePoints"}) {
        EXPECT_NE(engine::TypeRegistry::Find(type), nullptr) << type;
    }
    auto* object = engine::SceneObject::Create("carrier");
    auto* data = object->AddComponent<ShareData>();
    data->intData = {7, 8};
    data->boolData = {true, false};
    data->stringData = {"s"};
    lua->lua()->Globals().Set(std::string("carrier"), object);
    // The integer and boolean lists are read from index 0 here, while the only string is read at
    // index 1.
    EXPECT_EQ(Run("local d = carrier:GetComponent(ShareData);"
                  "return d.intData[0] .. tostring(d.boolData[0]) .. tostring(d.boolData[1]) .. "
                  "d.stringData[1]"),
              "7truefalses");
    // 2.5 has an exact binary form, so it prints unchanged after passing through the component's
    // field.
    EXPECT_EQ(Run("local p = Utils.AddComponent(carrier, 'Game', 'NodeViewProp'); p.offDis = 2.5;"
                  "return tostring(p.offDis)"),
              "2.5");
}

}  // namespace
}  // namespace client
