#include "client/startup/CacheHandler.h"
#include "client/startup/ConfigHandler.h"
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

}  // namespace
}  // namespace client::testing
