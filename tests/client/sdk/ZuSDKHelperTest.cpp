/*
 * Checks the SDK helper in both directions against a recording native bridge. Requests must arrive
 * at the right native object with their arguments in the SDK's order, and answers must come back
 * as Lua events, split or converted by callback. Create installs the bridge, adds the helper and
 * binds a Lua function that writes events down as text. Answers from the bridge wait for the next
 * frame, whereas Receive and the callback methods act at once. Exit answer "14" also asks the
 * application to quit.
 */
#include "client/sdk/ZuSDKHelper.h"

#include <gtest/gtest.h>

#include "client/base/AppConst.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/reflect/Module.h"
#include "tests/client/startup/StartupFixture.h"

namespace client {
namespace {

using engine::NativeArgs;

class ZuSDKHelperTest : public testing::StartupFixture {
  protected:
    // Takes the globally installed bridge out again after the test.
    ~ZuSDKHelperTest() override { engine::NativeBridge::Install(nullptr); }

    // The helper on its own object, with the SDK in use unless sdkType is 1.
    ZuSDKHelper& Create(int sdkType, nlohmann::json profile = nlohmann::json::object()) {
        AppConst::sdkype = sdkType;
        profile["receiver"] = "ZuSDKHelper";
        bridge = std::make_shared<engine::DesktopNativeBridge>(profile);
        engine::NativeBridge::Install(bridge);
        auto* object = engine::SceneObject::Create("ZuSDKHelper");
        auto& helper = *object->AddComponent<ZuSDKHelper>();
        // A table value is written in brackets with bars between its parts, so a split answer can
        // be told from plain text: [a|b] against a,b.
        lua.DoString(R"(
            events = {}
            SDKHelper = { OnEvent = function(name, value)
                if type(value) == "table" then value = "[" .. table.concat(value, "|") .. "]" end
                events[#events + 1] = name .. "=" .. tostring(value)
            end }
            function Events() return table.concat(events, ";") end
        )",
                     "events");
        // Bound for all tests here; the one that needs no script function unbinds it again.
        helper.BindEvent(lua.GetFunction("SDKHelper.OnEvent"));
        return helper;
    }
    std::string Events() const { return lua.Call<std::string>("Events"); }

    std::shared_ptr<engine::DesktopNativeBridge> bridge;
    engine::lua::LuaState lua;
};

TEST_F(ZuSDKHelperTest, WithoutTheSdkQueriesGiveDefaultsAndNothingIsCalled) {
    auto& helper = Create(1);
    EXPECT_EQ(helper.GetPlatformID(), "9999");
    EXPECT_EQ(helper.GetSnID(), "2001");
    EXPECT_EQ(helper.GetInitStatus(), "1");
    EXPECT_EQ(helper.GetChannelID(), "");
    EXPECT_FALSE(helper.IsLogoutEnable());
    helper.ZuUnionSDKShowLoginView();
    helper.DataBreakPoint("4001", "resource-update-start", "{}");
    // Callbacks called directly are ignored too without the SDK. Even "14", which otherwise quits,
    // has no effect.
    helper.ZuBaseSDKLoginCallBack("a,b");
    helper.ZuBaseSDKExitgameCallBack("14");
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(Events(), "");
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(ZuSDKHelperTest, RequestsPassTheirArgumentsInTheSdkOrder) {
    // These two settings are not arguments of the requests; the helper adds them itself, the
    // charge address at the end of the payment and the server id in the role data.
    AppConst::chargeURL = "http://127.0.0.1/charge";
    AppConst::serverId = "7";
    // Two different handles show which object receives a call: 11 is the activity, 22 the SDK
    // object.
    auto& helper = Create(2, {{"objects",
                               {{"engine.platform.Player.currentActivity", 11},
                                {"com.qf.sdk.Interface.ZuBaseSDK.getInstance", 22}}}});
    // The arguments marked "unused" must not turn up in the native calls.
    helper.ZuUnionSDKPay("p", "6", "name", "desc", "1", "ext", "CNY", "unused", "cur");
    helper.ZuUnionSDKRoleInf("t", "ct", "lt", "rn", "pid", "lv", "vip", "sn", "unused", "lu");
    helper.ZuBaseSendGameProcess(3);
    helper.ZuBaseSDKGiftExchange("CODE", "");
    // The SDK object comes from the activity itself.
    EXPECT_EQ(bridge->calls("getInstance")[0].args, (NativeArgs{engine::NativeObject{11}}));
    const auto pay = bridge->calls("ZuBaseSDKPay");
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_EQ(pay[0].receiver.handle, 11);
    // The order differs from the helper's own: "6" moves from second place to fourth, and "cur"
    // comes before "ext".
    EXPECT_EQ(pay[0].args, (NativeArgs{"p", "name", "desc", "6", "CNY", "1", "cur", "ext",
                                       "http://127.0.0.1/charge"}));
    EXPECT_EQ(bridge->calls("ZuBaseSDKRoleInfo")[0].args,
              (NativeArgs{"t", "pid", "rn", "lv", "vip", "7", "sn", "lu", "ct", "lt"}));
    // This request goes to the SDK object, while the payment above went to the activity.
    EXPECT_EQ(bridge->calls("ZuBaseSendGameProcess")[0].receiver.handle, 22);
    EXPECT_EQ(bridge->calls("ZuBaseSendGameProcess")[0].args, (NativeArgs{std::int64_t(3)}));
    EXPECT_EQ(bridge->calls("ZuBaseSDKGiftExchange")[0].args,
              (NativeArgs{"CODE", AppConst::codeURL, ""}));
    EXPECT_TRUE(console.Contains("<ZuSDKHelper> 兑换码：CODE"));
}

TEST_F(ZuSDKHelperTest, AnswersReachTheScriptAtTheNextFrame) {
    // Status "1" lets the login request go out at once instead of waiting, as it does with "-1" in
    // a later test.
    auto& helper = Create(2, {{"answers",
                               {{"ZuBaseSDKShowLoginView",
                                 {{{"method", "ZuBaseSDKLoginCallBack"}, {"value", "u1,tok,x"}}}}}},
                              {"fields", {{"initStatus", "1"}}}});
    helper.ZuUnionSDKShowLoginView();
    // The bridge already holds the answer, but it must not reach the script inside the request.
    EXPECT_EQ(Events(), "");
    player.Frame();
    EXPECT_EQ(Events(), "LoginCallBack=[u1|tok|x]");
}

TEST_F(ZuSDKHelperTest, SplitAndNumberAnswers) {
    auto& helper = Create(2);
    struct Case {
        const char* method;
        const char* value;
        const char* event;
    };
    // Splitting stops at a fixed number of parts and leaves the rest whole: the notice has three,
    // so "a,b,c,d" ends in "c,d"; currency has two. Bad numbers differ by callback: the payment
    // answer "3.5" gives no event, while the gift answer "oops" is passed on as 0.
    const Case cases[] = {
        {"NoticeCallBack", "a,b,c,d", "NoticeCB=[a|b|c,d]"},
        {"ZuBaseSDKCurrencyCallBack", "USD,1,2", "ZuBaseSDKCurrencyCallBack=[USD|1,2]"},
        {"ZuShareCallback", "1,ok", "ZuShareCallback=[1|ok]"},
        {"ZuBaseSDKPayCallBack", "3", "PayCallBack=3"},
        {"ZuBaseSDKPayCallBack", "3.5", ""},  // not an integer: dropped
        {"ZuBaseSDKGiftExchangeCallBack", "oops", "ZuBaseSDKGiftExchangeCallBack=0"},
        {"ZuBaseSDKSetPushCallBack", "a,b", "ZuBaseSDKSetPushCallBack=a,b"},
        {"ZuBaseSDKExitgameCallBack", "2", "ExitgameCallBack=2"},
    };
    for (const auto& c : cases) {
        // The event function looks up the global table on each call, so a fresh table is enough to
        // separate the cases.
        lua.DoString("events = {}", "reset");
        // True means the method name is known, even for the "3.5" row whose value is dropped. An
        // unknown name gives false, as checked after the loop.
        EXPECT_TRUE(helper.Receive(c.method, c.value));
        EXPECT_EQ(Events(), c.event) << c.method << " " << c.value;
    }
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(helper.Receive("NoSuchCallBack", "x"));
}

TEST_F(ZuSDKHelperTest, WithoutTheScriptFunctionOnlyShareLogsAndExit14StillQuits) {
    auto& helper = Create(2);
    // An empty function removes the binding made in Create.
    helper.BindEvent({});
    for (const char* method : {"NoticeCallBack", "ZuBaseSDKGiftExchangeCallBack",
                               "ZuBaseSDKLoginCallBack", "ZuShareCallback"}) {
        helper.Receive(method, "7,x");
    }
    EXPECT_FALSE(console.Contains("公告回调"));
    EXPECT_FALSE(console.Contains("兑换码回调"));
    EXPECT_TRUE(console.Contains("<ZuSDKHelper> 分享结果：7,x"));
    EXPECT_FALSE(engine::Application::quitRequested());
    // Quitting must not depend on a script being there to hear the answer.
    helper.ZuBaseSDKExitgameCallBack("14");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ZuSDKHelperTest, ExitAnswer14QuitsAfterTheScriptWasTold) {
    auto& helper = Create(2);
    helper.ZuBaseSDKExitgameCallBack("14");
    // The quit does not replace the event: the script still gets the number.
    EXPECT_EQ(Events(), "ExitgameCallBack=14");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ZuSDKHelperTest, OnlyTheLastCdnReceiverGetsTheOneAnswer) {
    auto& helper = Create(2);
    std::vector<std::string> first, second;
    helper.GetCDNPath([&](const std::string& s) { first.push_back(s); });
    // This replaces the first receiver, though both requests still reach the SDK, hence the count
    // of two below.
    helper.GetCDNPath([&](const std::string& s) { second.push_back(s); });
    bridge->Answer("ZuSDKHelper", "CDNCallback", "http://a,http://b");
    // Both answers are queued before the frame runs. The first one uses up the receiver, so
    // "again" has nobody left to go to.
    bridge->Answer("ZuSDKHelper", "CDNCallback", "again");
    player.Frame();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"http://a,http://b"});
    EXPECT_EQ(bridge->calls("ZuBaseSDKgetUpdateCDNPath").size(), 2u);
}

TEST_F(ZuSDKHelperTest, LoginWaitsWhileTheSdkIsStillStarting) {
    auto& helper = Create(2, {{"fields", {{"initStatus", "-1"}}}});
    // With a fixed quarter second per frame, the 12 frames below make 3 seconds of waiting and the
    // 6 after them 1.5 seconds, independent of the real clock.
    player.SetSimulatedFrameTime(0.25);
    helper.ZuUnionSDKShowLoginView();
    // The script hears of the unfinished start at once, before any frame.
    EXPECT_EQ(Events(), "InitStatus=-1");
    player.RunFrames(12);
    EXPECT_TRUE(bridge->calls("ZuBaseSDKShowLoginView").empty());
    bridge->SetField("initStatus", "1");
    player.RunFrames(6);
    // Exactly one: the waiting request goes out when the status changes and is not repeated in the
    // remaining frames.
    EXPECT_EQ(bridge->calls("ZuBaseSDKShowLoginView").size(), 1u);
}

TEST_F(ZuSDKHelperTest, ScriptsCallTheHelperAndGetItsAnswers) {
    auto& helper = Create(2, {{"returns", {{"getServiceId", "1234"}}},
                              {"answers",
                               {{"ZuBaseSDKgetUpdateCDNPath",
                                 {{{"method", "CDNCallback"}, {"value", "http://cdn"}}}}}}});
    // No frame has to run first: the instance is already set once the component has been added,
    // unlike that of JPushHelper.
    engine::reflect::OpenScripts(lua);
    lua.DoString(R"(
        local sdk = ZuSDKHelper.instance
        platform = sdk:GetPlatformID()
        sdk:GetCDNPath(function(list) cdn = list end)
        sdk:ZuBaseSDKSendShare(2, "text", "", "f", "u", "t", "thumb")
    )",
                 "script");
    // The service id scripted in the bridge, not the "9999" given without the SDK.
    EXPECT_EQ(lua.GetValue("platform").As<std::string>(), "1234");
    player.Frame();
    EXPECT_EQ(lua.GetValue("cdn").As<std::string>(), "http://cdn");
    // The script's third argument arrives as the screenshot path; the others pass through
    // unchanged.
    EXPECT_EQ(
        bridge->calls("ZuBaseSDKSendShare")[0].args,
        (NativeArgs{std::int64_t(2), "text", AppConst::screenShotPath, "f", "u", "t", "thumb"}));
    EXPECT_EQ(&helper, ZuSDKHelper::instance.get());
}

}  // namespace
}  // namespace client
