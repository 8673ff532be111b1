// Utils on scene objects, device facts, the system shell and files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "client/base/DataComponents.h"
#include "client/base/FileUtil.h"
#include "client/base/Utils.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Player.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/SystemShell.h"
#include "engine/render/Camera.h"
#include "tests/client/startup/StartupFixture.h"

namespace client {
namespace {

std::vector<std::string> destroyed;

class Marked : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Marked"; }
    void OnDestroy() override { destroyed.push_back(sceneObject()->name()); }
};

class UtilsDevice : public testing::StartupFixture {
  protected:
    ~UtilsDevice() override {
        engine::SystemInfo::Reset();
        engine::SystemShell::Reset();
    }
    void Interfaces(std::vector<engine::NetworkInterface> list) {
        engine::DeviceProfile profile;
        profile.deviceModel = "Pixel 7";
        profile.networkInterfaces = std::move(list);
        engine::SystemInfo::Init(profile);
    }
    std::vector<std::string> Warnings() const { return console.texts(engine::LogLevel::Warning); }
};

TEST_F(UtilsDevice, AddReplacesEveryComponentOfTheTypeByOneNew) {
    auto* object = engine::SceneObject::Create("o");
    auto* first = object->AddComponent<ShareData>();
    object->AddComponent<ShareData>();
    auto* added = Utils::Add<ShareData>(object);
    player.Frame();
    const auto left = object->GetComponents<ShareData>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], added);
    EXPECT_NE(left[0], first);
    EXPECT_EQ(Utils::Add<ShareData>(static_cast<engine::SceneObject*>(nullptr)), nullptr);
}

TEST_F(UtilsDevice, AddComponentByNameAsksForTheQualifiedNameFirst) {
    auto* object = engine::SceneObject::Create("o");
    EXPECT_NE(dynamic_cast<ShareData*>(Utils::AddComponent(object, "Game", "ShareData")), nullptr);
    EXPECT_EQ(Utils::AddComponent(object, "Game", "NoSuchType"), nullptr);
    EXPECT_EQ(console.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"<Utils> AddComponent 找不到类型：Game.NoSuchType"}));
}

TEST_F(UtilsDevice, ClearChildDestroysTheLastChildFirstAndChangeLayerReachesEveryDescendant) {
    destroyed.clear();
    auto* root = engine::SceneObject::Create("root");
    for (const char* name : {"a", "b", "c"}) {
        auto* child = engine::SceneObject::Create(name, root);
        engine::SceneObject::Create(std::string(name) + "1", child);
    }
    Utils::ChangeLayer(root->node(), 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->node()->GetChild(2)->GetChild(0)->sceneObject()->layer(), 5);

    for (std::size_t i = 0; i < 3; ++i)
        root->node()->GetChild(i)->sceneObject()->AddComponent<Marked>();
    Utils::ClearChild(root->node());
    player.Frame();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root->node()->childCount(), 0u);
}

TEST_F(UtilsDevice, TransparencySortModeIsRecordedOnTheCamera) {
    auto* camera = engine::SceneObject::Create("cam")->AddComponent<engine::Camera>();
    Utils::TransparencySortMode(camera, 2);
    EXPECT_EQ(camera->transparencySortMode(), engine::TransparencySortMode::Orthographic);
    Utils::TransparencySortMode(camera, 9);
    EXPECT_EQ(camera->transparencySortMode(), engine::TransparencySortMode::Orthographic);
}

TEST_F(UtilsDevice, MacAddressPrefersEn0ThenTheFirstWithAnAddress) {
    struct Case {
        std::vector<engine::NetworkInterface> list;
        const char* expected;
    };
    const Case cases[] = {
        {{{"lo", ""}, {"wlan0", "a1b2c3d4e5f6"}, {"en0", "0011223344aa"}}, "0011223344AA"},
        {{{"lo", ""}, {"en0", ""}, {"wlan0", "a1b2c3d4e5f6"}}, "A1B2C3D4E5F6"},
        {{{"eth0", "00000000beef"}, {"wlan0", "a1b2c3d4e5f6"}}, "00000000BEEF"},
        // A longer hardware address (eight bytes) is passed over, not the end of the search.
        {{{"ib0", "0011223344556677"}, {"wlan0", "a1b2c3d4e5f6"}}, "A1B2C3D4E5F6"},
    };
    for (const Case& c : cases) {
        Interfaces(c.list);
        EXPECT_EQ(Utils::GetMacAddress(), c.expected);
    }
    EXPECT_TRUE(Warnings().empty());
    Interfaces({{"lo", ""}});
    EXPECT_EQ(Utils::GetMacAddress(), "");
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"<Utils> 获取设备Mac地址出错，设备型号：Pixel 7"}));
}

TEST_F(UtilsDevice, UrlsAndClipboardAreRecorded) {
    Utils::OpenUrl("https://example.com/a?b=1");
    Utils::CopyText("复制");
    EXPECT_EQ(engine::SystemShell::openedURLs(),
              (std::vector<std::string>{"https://example.com/a?b=1"}));
    EXPECT_EQ(engine::SystemShell::clipboard(), "复制");
}

TEST_F(UtilsDevice, FileTimesUnderAFixedClockAndZone) {
    const std::string file = dir.Write("t.txt", "x");
    // 2024-03-07 01:05:01.25 UTC; the clock's zone is UTC+8.
    const timespec times[2] = {{1709773501, 250000000}, {1709773501, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    engine::Clock::SetFixedLocal(2024, 3, 7, 9, 5, 1, 0, 8 * 60);
    EXPECT_EQ(Utils::FileTimeString(file), "2024-03-07 09:05:01");
    EXPECT_DOUBLE_EQ(Utils::FileTimeInt(file), 1709773501.25 + 62135596800.0);
}

TEST_F(UtilsDevice, FilePassThroughsAndTheirFailures) {
    dir.Write("d/b.txt", "bb");
    dir.Write("d/a.txt", "a");
    dir.Write("d/sub/c.txt", "c");
    const std::string d = dir.str() + "/d";
    EXPECT_EQ(Utils::GetFiles(d), (std::vector<std::string>{d + "/a.txt", d + "/b.txt"}));
    EXPECT_EQ(Utils::GetFilesNum(d), 2);
    EXPECT_EQ(Utils::FileSize(d + "/b.txt"), 2);
    EXPECT_EQ(Utils::GetFileText(d + "/a.txt"), "a");
    EXPECT_TRUE(Utils::Exists(d));
    EXPECT_FALSE(Utils::Exists(d + "/a.txt"));  // a directory test
    EXPECT_TRUE(Utils::CreateDirectory(d + "/new/deep"));
    EXPECT_TRUE(Utils::WriteFile(d + "/w/x.txt", "中"));
    EXPECT_EQ(ReadFile(d + "/w/x.txt"), "中");
    EXPECT_TRUE(Warnings().empty());

    const std::string missing = dir.str() + "/missing";
    EXPECT_EQ(Utils::GetFileText(missing), std::nullopt);
    EXPECT_EQ(Utils::GetFiles(missing), std::vector<std::string>{});
    EXPECT_EQ(Utils::GetFilesNum(missing), 0);
    EXPECT_EQ(Utils::FileSize(missing), -1);
    EXPECT_EQ(Utils::FileTimeString(missing), "");
    EXPECT_EQ(Utils::FileTimeInt(missing), -1);
    EXPECT_EQ(Warnings(), std::vector<std::string>(6, "<Utils> 路径不存在：" + missing));
}

TEST_F(UtilsDevice, CopyDirCopiesFilesThenFoldersAndReplaces) {
    dir.Write("from/a.txt", "new");
    dir.Write("from/sub/deeper/b.txt", "b");
    dir.Write("to/a.txt", "old");
    dir.Write("to/keep.txt", "k");
    EXPECT_TRUE(FileUtil::CopyDir(dir.str() + "/from", dir.str() + "/to"));
    EXPECT_EQ(ReadFile(dir.str() + "/to/a.txt"), "new");
    EXPECT_EQ(ReadFile(dir.str() + "/to/keep.txt"), "k");
    EXPECT_EQ(ReadFile(dir.str() + "/to/sub/deeper/b.txt"), "b");
    // Into itself: the new folder is not copied again.
    EXPECT_TRUE(FileUtil::CopyDir(dir.str() + "/from", dir.str() + "/from/copy"));
    EXPECT_EQ(ReadFile(dir.str() + "/from/copy/sub/deeper/b.txt"), "b");
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/from/copy/copy"));
    EXPECT_TRUE(FileUtil::CopyDir(dir.str() + "/nothing", dir.str() + "/never"));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/never"));
}

TEST_F(UtilsDevice, TableScramblingIsItsOwnInverse) {
    AppConst::tableKey = "0123456789abcdef";
    const std::string text = "id\tname\n1\t中文\n";
    const std::string scrambled = FileUtil::EncryptTxt(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(FileUtil::DecryptTxt(scrambled), text);
    AppConst::tableKey = "short";
    EXPECT_EQ(FileUtil::EncryptTxt(text), "");
    EXPECT_EQ(console.texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(UtilsDevice, DeviceFactsComeFromTheProfile) {
    engine::DeviceProfile profile;
    profile.deviceModel = "Pixel 7";
    profile.systemMemorySize = 6144;
    profile.internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    engine::SystemInfo::Init(profile);
    engine::Application::Init(profile);
    EXPECT_EQ(Utils::deviceModel(), "Pixel 7");
    EXPECT_EQ(Utils::MemSize(), 6144);
    EXPECT_TRUE(Utils::NetAvailable());
    EXPECT_FALSE(Utils::IsWifi());
    EXPECT_EQ(Utils::GetTime(), engine::Clock::UnixMilliseconds());
    EXPECT_EQ(Utils::GetMillisecond(), engine::Clock::Now().millisecond);
}

}  // namespace
}  // namespace client
