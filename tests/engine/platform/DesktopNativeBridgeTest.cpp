#include "engine/platform/DesktopNativeBridge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TempDir.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

TEST(DesktopNativeBridgeTest, ProfileAnswersReachTheNamedReceiverAtTheNextFrame) {
    testing::TempDir dir;
    const auto path = dir.Write("sdk.json", R"({
        "receiver": "ZuSDKHelper",
        "objects": {"com.sdk.Main.getInstance": 22},
        "returns": {"getServiceId": "1234"},
        "answers": {"getCdn": [{"method": "CDNCallback", "value": -1},
                               {"target": "Other", "method": "Elsewhere", "value": "x"}]}
    })");
    std::string error;
    const auto bridge = DesktopNativeBridge::Load(path, error);
    ASSERT_TRUE(bridge) << error;
    Player player;
    std::vector<std::pair<std::string, std::string>> received;
    // The subscription is held for the whole test so that the receiver still listens when the
    // frame delivers the answers.
    const Subscription listening = bridge->Listen(
        "ZuSDKHelper",
        [&](const std::string& m, const std::string& v) { received.emplace_back(m, v); });

    // The lookup key is class, dot and method, "com.sdk.Main.getInstance", whose number 22 becomes
    // the returned handle. The argument 7 plays no part in the lookup but is recorded, as checked
    // below.
    const NativeObject sdk =
        bridge->CallStaticObject("com.sdk.Main", "getInstance", {NativeObject{7}});
    EXPECT_EQ(sdk, NativeObject{22});
    EXPECT_EQ(bridge->CallString(sdk, "getServiceId", {}), "1234");
    // The first answer names no target and so goes to the profile's "receiver"; the second names
    // "Other". Nothing may arrive inside the call itself.
    bridge->Call(sdk, "getCdn", {std::string("a"), std::int64_t(2)});
    EXPECT_TRUE(received.empty());
    player.Frame();
    // Numbers arrive as their text; an answer for a receiver nobody listens to is dropped.
    EXPECT_EQ(received, (std::vector<std::pair<std::string, std::string>>{{"CDNCallback", "-1"}}));
    EXPECT_EQ(bridge->calls("getInstance")[0].args, (NativeArgs{NativeObject{7}}));
    EXPECT_EQ(bridge->calls("getCdn")[0],
              (NativeCall{{}, sdk, "getCdn", {std::string("a"), std::int64_t(2)}}));
}

TEST(DesktopNativeBridgeTest, MalformedProfilesAreRefusedWhenLoaded) {
    testing::TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "is not a JSON object"},
        {"{\"returns\": []}", "\"returns\" is not an object"},
        {"{\"receiver\": 5}", "\"receiver\" is not a string"},
        {"{\"answers\": {\"m\": {\"method\": \"A\"}}}", "are not a list"},
        {"{\"answers\": {\"m\": [{\"value\": \"1\"}]}}", "names no method"},
        {"{\"answers\": {\"m\": [{\"method\": 3}]}}", "names no method"},
        {"{\"answers\": {\"m\": [{\"method\": \"A\", \"target\": 1}]}}",
         "target that is not a string"},
    };
    for (const auto& [text, reason] : cases) {
        // A fresh string for each case, so a message left over from the previous one cannot
        // satisfy the check.
        std::string error;
        EXPECT_FALSE(DesktopNativeBridge::Load(dir.Write("bad.json", text), error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(DesktopNativeBridge::Load(dir.str() + "/missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
