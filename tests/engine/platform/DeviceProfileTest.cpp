/*
 * Checks how a device profile is built from JSON: defaults first, then the keys that are given,
 * with the safe area worked out from the resulting screen. Parse takes the text and a name for
 * messages, Load takes a path; both return either a profile or an error. SystemInfo::Init then
 * makes a profile's values the ones the engine sees, until SystemInfo::Reset.
 */
#include "engine/platform/DeviceProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/SystemInfo.h"

#include "TempDir.h"

namespace engine {
namespace {

TEST(DeviceProfileTest, EmptyObjectGivesTheDefaults) {
    const auto result = DeviceProfile::Parse("{}", "inline");
    ASSERT_TRUE(result.profile) << result.error;
    EXPECT_EQ(*result.profile, DeviceProfile{});
    EXPECT_EQ(result.profile->safeArea, (DeviceProfile::PixelArea{80, 0, 2240, 1080}));
}

TEST(DeviceProfileTest, FileOverridesChosenKeysAndIgnoresUnknownOnes) {
    testing::TempDir dir;
    const auto path = dir.Write("phone.json", R"({
        "screenWidth": 1920, "screenHeight": 1080,
        "deviceModel": "Pixel Test", "systemLanguage": "ChineseSimplified",
        "systemMemorySize": 3072, "internetReachability": 1, "pointerSize": 4,
        "dpi": 420.5, "favouriteColour": "green"
    })");
    // "favouriteColour" is no known key and must not make the load fail; keys that are absent keep
    // their defaults, as the last two checks show.
    const auto result = DeviceProfile::Load(path);
    ASSERT_TRUE(result.profile) << result.error;
    const auto& profile = *result.profile;
    EXPECT_EQ(profile.screenWidth, 1920);
    EXPECT_EQ(profile.deviceModel, "Pixel Test");
    EXPECT_EQ(profile.systemLanguage, SystemLanguage::ChineseSimplified);
    EXPECT_EQ(profile.systemMemorySize, 3072);
    // Reachability is given as a number, 1 here, while the language above is given by name.
    EXPECT_EQ(profile.internetReachability, NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(profile.pointerSize, 4);
    EXPECT_FLOAT_EQ(profile.dpi, 420.5f);
    // The safe area follows the new screen size when not given.
    EXPECT_EQ(profile.safeArea, (DeviceProfile::PixelArea{80, 0, 1760, 1080}));
    EXPECT_EQ(profile.operatingSystem, "Linux");
    EXPECT_EQ(profile.processorCount, 8);
}

TEST(DeviceProfileTest, PartialSafeAreaStartsFromTheFullScreen) {
    const auto result =
        DeviceProfile::Parse(R"({"safeArea": {"x": 100, "width": 2200}})", "inline");
    ASSERT_TRUE(result.profile) << result.error;
    // The missing y and height come from the whole screen, 0 and 1080. The 80-pixel margins of the
    // default area do not apply once a safe area is given.
    EXPECT_EQ(result.profile->safeArea, (DeviceProfile::PixelArea{100, 0, 2200, 1080}));
}

TEST(DeviceProfileTest, BadValuesAreErrorsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Wrong types, values out of range and broken nested entries. In the safe area case 300 + 2200
    // = 2500 runs past the right edge of the default screen, whereas 100 + 2200 = 2300 fits in the
    // test above. Nested fields are named with their path and index, such as
    // "networkInterfaces[0].name".
    const Case cases[] = {
        {R"({"screenWidth": "wide"})", "\"screenWidth\""},
        {R"({"screenHeight": 10.5})", "\"screenHeight\""},
        {R"({"deviceModel": 7})", "\"deviceModel\""},
        {R"({"pointerSize": 6})", "\"pointerSize\""},
        {R"({"internetReachability": 3})", "\"internetReachability\""},
        {R"({"systemLanguage": "Klingon"})", "\"systemLanguage\""},
        {R"({"safeArea": {"x": "left"}})", "\"safeArea.x\""},
        {R"({"safeArea": {"x": 300, "width": 2200}})", "\"safeArea\""},
        {R"({"safeArea": [0, 0, 10, 10]})", "\"safeArea\""},
        {R"({"networkInterfaces": {}})", "\"networkInterfaces\""},
        {R"({"networkInterfaces": [{"hardwareAddress": "00"}]})", "\"networkInterfaces[0].name\""},
        {R"({"networkInterfaces": [{"name": "en0", "hardwareAddress": "zz"}]})",
         "\"networkInterfaces[0].hardwareAddress\""},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        // Goes through Load rather than Parse, because the error must name the file as well as the
        // field.
        const auto path = dir.Write("bad.json", c.json);
        const auto result = DeviceProfile::Load(path);
        EXPECT_FALSE(result.profile) << c.json;
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.field), std::string::npos) << result.error;
    }
}

TEST(DeviceProfileTest, NetworkInterfacesReplaceTheHostsOwn) {
    const auto result = DeviceProfile::Parse(
        R"({"networkInterfaces": [{"name": "lo"}, {"name": "en0", "hardwareAddress": "A4:83:E7:01:02:0F"}]})",
        "inline");
    ASSERT_TRUE(result.profile) << result.error;
    // Addresses are normalised to lower case without colons, so "A4:83:E7:01:02:0F" becomes
    // "a483e701020f". An interface without an address gets an empty one.
    EXPECT_EQ(result.profile->networkInterfaces,
              (std::vector<NetworkInterface>{{"lo", ""}, {"en0", "a483e701020f"}}));
    SystemInfo::Init(*result.profile);
    EXPECT_EQ(SystemInfo::networkInterfaces(), *result.profile->networkInterfaces);
    // Without the list, the host's: at least the loopback, which has no address.
    SystemInfo::Reset();
    const auto host = SystemInfo::networkInterfaces();
    // "lo" is the loopback's name on Linux; the other interfaces depend on the machine and are not
    // checked.
    const auto loopback = std::find_if(host.begin(), host.end(),
                                       [](const NetworkInterface& i) { return i.name == "lo"; });
    ASSERT_NE(loopback, host.end());
    EXPECT_EQ(loopback->hardwareAddress, "");
}

TEST(DeviceProfileTest, MissingFileAndBrokenJsonAreErrors) {
    testing::TempDir dir;
    const auto missing = (dir.path() / "absent.json").string();
    const auto result = DeviceProfile::Load(missing);
    EXPECT_FALSE(result.profile);
    EXPECT_NE(result.error.find(missing), std::string::npos) << result.error;

    const auto broken = DeviceProfile::Parse("{\"screenWidth\": ", "broken.json");
    EXPECT_FALSE(broken.profile);
    EXPECT_NE(broken.error.find("broken.json"), std::string::npos) << broken.error;

    // Well-formed JSON, but the top level must be an object.
    EXPECT_FALSE(DeviceProfile::Parse("[1, 2]", "array.json").profile);
}

}  // namespace
}  // namespace engine
