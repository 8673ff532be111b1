#include "client/base/ConfigHandler.h"
#include "client/resources/CacheHandler.h"
#include "tests/client/resources/ResourceFixture.h"

namespace client::testing {
namespace {

// Configuration texts with a resource manager: "Cfg.txt" is mapped to the
// bundle "data", "OnlyPlain.txt" lies only in the package's data directory.
class DataTextTest : public ResourceFixture {
  protected:
    DataTextTest() {
        bundles.Map("resmap_obj", {{"Cfg.txt", "Assets/Data/Cfg.txt", "data"}});
        bundles.Text("data", "Cfg.txt", "from=bundle\n");
        Write();
        WritePackageFile("Data/OnlyPlain.txt", "from=package\n");
        manager->OnInit();
        console.Clear();
    }
};

TEST_F(DataTextTest, ConfigTextsLoadByKeyAndFallBackToThePackageData) {
    ConfigHandler config;
    ASSERT_TRUE(config.OpenFromData("Cfg.txt"));
    EXPECT_EQ(config.ReadValue("from", ""), "bundle");
    EXPECT_EQ(ModulesOf("data"), std::vector<std::string>{"data"});
    ASSERT_TRUE(config.OpenFromData("OnlyPlain.txt"));
    EXPECT_EQ(config.ReadValue("from", ""), "package");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{
                  "<ResourceManager> 映射表中没有这个资源：OnlyPlain.txt， 语言类型为：1"});
    EXPECT_FALSE(config.OpenFromData("Nowhere.txt"));
}

TEST_F(DataTextTest, CacheTextsComeFromTheDataBundleOrTheSourceTreeOnly) {
    CacheHandler cache;
    ASSERT_TRUE(cache.OpenFromData("Cfg.txt"));
    EXPECT_EQ(cache.Get(0), "from=bundle");
    EXPECT_FALSE(cache.OpenFromData("OnlyPlain.txt"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"<ResourceManager> 找不到Asset :OnlyPlain.txt"});

    // Resource mode 0 without a source tree: no bundle "data" to take it from.
    console.Clear();
    AppConst::resourceMode = 0;
    EXPECT_FALSE(cache.OpenFromData("OnlyPlain.txt"));
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"<ResourceManager> 错误的运行环境，应该是编辑器模式"});

    // With a source tree, its Data/ stands for the bundle; configuration goes by key.
    dir.Write("src/Data/Cfg.txt", "from=source\n");
    dir.Write("src/Data/Data/resmap_obj.txt",
              "key\teditorPath\tabName\nCfg.txt\tAssets/Data/Cfg.txt\tdata\n");
    engine::Directories::SetApplicationDataDir(dir.str() + "/src");
    manager->OnInit();
    ASSERT_TRUE(manager->servesSourceTree());
    console.Clear();
    CacheHandler fromSource;
    ASSERT_TRUE(fromSource.OpenFromData("Cfg.txt"));
    EXPECT_EQ(fromSource.Get(0), "from=source");
    ConfigHandler config;
    ASSERT_TRUE(config.OpenFromData("Cfg.txt"));
    EXPECT_EQ(config.ReadValue("from", ""), "source");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace client::testing
