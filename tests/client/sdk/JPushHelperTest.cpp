/*
 * Drives the push helper against a recording native bridge and compares the calls it makes with a
 * table of expected ones. Create sets the SDK type, installs the bridge and adds the component; a
 * test then calls the helper and reads the bridge's calls or the events that a Lua function
 * collected. Type 2 makes the helper use the SDK, while type 1 must leave the bridge untouched and
 * give defaults. Answers travel the other way: the bridge delivers them on a frame, and they reach
 * Lua once a function is bound.
 */
#include "client/sdk/JPushHelper.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/base/AppConst.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/reflect/Module.h"
#include "tests/client/startup/StartupFixture.h"

namespace client {
namespace {

using engine::NativeArgs;
using Push = JPushHelper;

class JPushHelperTest : public testing::StartupFixture {
  protected:
    // The bridge is installed globally, so it is taken out again here and does not stay behind for
    // the next test.
    ~JPushHelperTest() override { engine::NativeBridge::Install(nullptr); }

    // The SDK type and the bridge are in place before the component is added. The profile maps the
    // getInstance lookup to handle 33, which is how SdkCalls recognises the SDK object. Callers
    // add "returns" or "answers" to the profile to script the bridge's replies.
    Push& Create(int sdkType, nlohmann::json profile = nlohmann::json::object()) {
        AppConst::sdkype = sdkType;
        profile["receiver"] = "JPushHelper";
        profile["objects"] = {{std::string(Push::SDK_CLASS) + ".getInstance", 33}};
        bridge = std::make_shared<engine::DesktopNativeBridge>(profile);
        engine::NativeBridge::Install(bridge);
        auto& helper = *engine::SceneObject::Create("JPushHelper")->AddComponent<Push>();
        // This defines the event function without binding it; a test that wants events calls
        // BindEvent itself.
        lua.DoString(R"(
            events = {}
            SDKHelper = { OnEvent = function(name, value) events[#events + 1] = name .. "=" .. value end }
            function Events() return table.concat(events, ";") end
        )",
                     "events");
        return helper;
    }
    std::string Events() const { return lua.Call<std::string>("Events"); }
    // The calls made on the SDK object, without the instance lookup.
    std::vector<engine::NativeCall> SdkCalls() const {
        std::vector<engine::NativeCall> calls;
        // Calls with another receiver, such as the getInstance lookup that yields handle 33, are
        // left out, so a test can compare the whole list.
        for (auto& call : bridge->calls()) {
            if (call.receiver.handle == 33) calls.push_back(call);
        }
        return calls;
    }

    std::shared_ptr<engine::DesktopNativeBridge> bridge;
    engine::lua::LuaState lua;
};

// One row of the table: the helper call to make, and the native method and arguments it must turn
// into.
struct Forwarding {
    std::function<void(Push&)> call;
    std::string method;
    NativeArgs args;
};

const std::vector<Forwarding>& ForwardingCases() {
    using I = std::int64_t;
    using S = std::string;
    // Built once and used by two tests: one expects these native calls, the other expects none.
    // Integers are expected as 64-bit values, and 0x123456789AB does not fit in 32 bits, so a
    // narrowed interval would show. In the last rows AddLocalNotification gains a leading 0 and a
    // trailing string, RemoveLocalNotification drops its flag, and ClearAllLocalNotifications goes
    // out under the name ClearAllNotifications.
    static const std::vector<Forwarding> cases = {
        {[](Push& p) { p.SetTags(1, "[\"a\"]"); }, "SetTags", {I(1), S("[\"a\"]")}},
        {[](Push& p) { p.AddTags(2, "[\"b\"]"); }, "AddTags", {I(2), S("[\"b\"]")}},
        {[](Push& p) { p.DeleteTags(3, "[\"c\"]"); }, "DeleteTags", {I(3), S("[\"c\"]")}},
        {[](Push& p) { p.CleanTags(4); }, "CleanTags", {I(4)}},
        {[](Push& p) { p.GetAllTags(5); }, "GetAllTags", {I(5)}},
        {[](Push& p) { p.CheckTagBindState(6, "t"); }, "CheckTagBindState", {I(6), S("t")}},
        {[](Push& p) { p.SetAlias(7, "al"); }, "SetAlias", {I(7), S("al")}},
        {[](Push& p) { p.DeleteAlias(8); }, "DeleteAlias", {I(8)}},
        {[](Push& p) { p.GetAlias(9); }, "GetAlias", {I(9)}},
        {[](Push& p) { p.SetMaxGeofenceNumber(10); }, "SetMaxGeofenceNumber", {I(10)}},
        {[](Push& p) { p.DeleteGeofence("g1"); }, "DeleteGeofence", {S("g1")}},
        {[](Push& p) { p.SetMobileNumber(11, "138"); }, "SetMobileNumber", {I(11), S("138")}},
        {[](Push& p) { p.SetChannel("ch"); }, "SetChannel", {S("ch")}},
        {[](Push& p) { p.ReportNotificationOpened("m1"); }, "ReportNotificationOpened", {S("m1")}},
        {[](Push& p) { p.SetGeofenceInterval(0x123456789ABLL); },
         "SetGeofenceInterval",
         {I(0x123456789ABLL)}},
        {[](Push& p) { p.SetMaxGeofenceNumberAndroid(12); },
         "SetMaxGeofenceNumberAndroid",
         {I(12)}},
        {[](Push& p) { p.DeleteGeofenceAndroid("g2"); }, "DeleteGeofenceAndroid", {S("g2")}},
        {[](Push& p) { p.SetMobileNumberAndroid(13, "139"); },
         "SetMobileNumberAndroid",
         {I(13), S("139")}},
        {[](Push& p) { p.SetPowerSaveMode(true); }, "SetPowerSaveMode", {true}},
        {[](Push& p) { p.StopPush(); }, "StopPush", {}},
        {[](Push& p) { p.ResumePush(); }, "ResumePush", {}},
        {[](Push& p) { p.SetPushTime("0,6", 8, 22); }, "SetPushTime", {S("0,6"), I(8), I(22)}},
        {[](Push& p) { p.SetSilenceTime(23, 0, 7, 30); },
         "SetSilenceTime",
         {I(23), I(0), I(7), I(30)}},
        {[](Push& p) { p.SetLatestNotificationNumber(5); }, "SetLatestNotificationNumber", {I(5)}},
        {[](Push& p) { p.AddLocalNotificationByDate(1, "c", "t", 2, 2024, 3, 7, 9, 5, 1, "{}"); },
         "AddLocalNotificationByDate",
         {I(1), S("c"), S("t"), I(2), I(2024), I(3), I(7), I(9), I(5), I(1), S("{}")}},
        {[](Push& p) { p.ClearLocalNotifications(); }, "ClearLocalNotifications", {}},
        {[](Push& p) { p.ClearNotificationById(14); }, "ClearNotificationById", {I(14)}},
        {[](Push& p) { p.RequestPermission(); }, "RequestPermission", {}},
        {[](Push& p) { p.SetBasicPushNotificationBuilder(); },
         "SetBasicPushNotificationBuilder",
         {}},
        {[](Push& p) { p.SetCustomPushNotificationBuilder(); },
         "SetCustomPushNotificationBuilder",
         {}},
        {[](Push& p) { p.InitCrashHandler(); }, "InitCrashHandler", {}},
        {[](Push& p) { p.StopCrashHandler(); }, "StopCrashHandler", {}},
        // The three that differ from plain forwarding.
        {[](Push& p) { p.AddLocalNotification("c", "t", 3, 1700000000LL); },
         "AddLocalNotification",
         {I(0), S("c"), S("t"), I(3), I(1700000000LL), S("")}},
        {[](Push& p) { p.RemoveLocalNotification(15, true); }, "RemoveLocalNotification", {I(15)}},
        {[](Push& p) { p.ClearAllLocalNotifications(); }, "ClearAllNotifications", {}},
    };
    return cases;
}

TEST_F(JPushHelperTest, EveryOperationReachesTheSdkWithItsArgumentsInOrder) {
    auto& helper = Create(2);
    std::vector<engine::NativeCall> expected;
    for (const auto& c : ForwardingCases()) {
        c.call(helper);
        // The expected list grows in step with the calls, so the comparison below covers receiver,
        // method, arguments and order, and also catches a call made twice.
        expected.push_back({"", engine::NativeObject{33}, c.method, c.args});
    }
    EXPECT_EQ(SdkCalls(), expected);
}

TEST_F(JPushHelperTest, NoOpsCallNothingEvenWithTheSdk) {
    auto& helper = Create(2);
    helper.SetBadge(1);
    helper.ResetBadge();
    helper.SetApplicationIconBadgeNumber(2);
    // The number 2 set just before is not stored; the getter still gives 0.
    EXPECT_EQ(helper.GetApplicationIconBadgeNumber(), 0);
    helper.StartLogPageView("p");
    helper.StopLogPageView("p");
    helper.BeginLogPageView("p", 1);
    helper.DeleteLocalNotificationWithIdentifierKey("k");
    helper.RemoveNotificationAll();
    helper.CrashLogON();
    helper.SetLatitude(1.5);
    EXPECT_TRUE(SdkCalls().empty());
}

TEST_F(JPushHelperTest, QueriesAskTheSdkWhenInUse) {
    // Both flags are scripted as false because the helper's default for them is true, as the next
    // test shows. A false result can therefore come from the SDK alone.
    auto& helper = Create(2, {{"returns",
                               {{"GetRegistrationId", "reg-1"},
                                {"FilterValidTags", "[\"ok\"]"},
                                {"IsPushStopped", false},
                                {"GetConnectionState", false}}}});
    EXPECT_EQ(helper.GetRegistrationId(), "reg-1");
    EXPECT_EQ(helper.FilterValidTags("[\"ok\",\"\"]"), "[\"ok\"]");
    EXPECT_FALSE(helper.IsPushStopped());
    EXPECT_FALSE(helper.GetConnectionState());
}

TEST_F(JPushHelperTest, WithAnotherSdkTypeEverythingGivesItsDefault) {
    // The bridge could answer "reg-1", so the default expected below proves that it was not asked.
    auto& helper = Create(1, {{"returns", {{"GetRegistrationId", "reg-1"}}}});
    helper.BindEvent(lua.GetFunction("SDKHelper.OnEvent"));
    for (const auto& c : ForwardingCases()) c.call(helper);
    helper.SDKInit();
    EXPECT_TRUE(helper.IsPushStopped());
    EXPECT_TRUE(helper.GetConnectionState());
    EXPECT_EQ(helper.GetRegistrationId(), "");
    EXPECT_EQ(helper.FilterValidTags("[]"), std::nullopt);
    // The scripts need two things before they can use JPushHelper.instance: the reflected classes
    // opened in this machine, and one frame for the helper to start.
    engine::reflect::OpenScripts(lua);
    player.RunFrames(1);  // the helper is published when it starts
    // The missing C++ value must arrive in Lua as nil, not as an empty string.
    EXPECT_NO_THROW(
        lua.DoString("assert(JPushHelper.instance:FilterValidTags('[]') == nil)", "tags"));
    EXPECT_TRUE(bridge->calls().empty());
    // A function is bound here, yet with this SDK type an incoming message is dropped as well.
    helper.OnReceiveMessage("{}");
    EXPECT_EQ(Events(), "");
}

TEST_F(JPushHelperTest, AnswersReachTheScriptsUnchangedOnceBound) {
    nlohmann::json answers = nlohmann::json::array();
    // The first seven names are events the helper passes on. The eighth is unknown to it and must
    // vanish without an event.
    for (const char* name :
         {"OnReceiveMessage", "OnReceiveNotification", "OnOpenNotification",
          "OnJPushTagOperateResult", "OnJPushAliasOperateResult", "OnGetRegistrationId",
          "OnMobileNumberOperatorResult", "OnSomethingElse"}) {
        answers.push_back(
            {{"method", name}, {"value", std::string("{\"from\":\"") + name + "\"}"}});
    }
    // The bridge queues these answers when the named method is called: one for StopPush, all eight
    // for ResumePush.
    auto& helper =
        Create(2, {{"answers",
                    {{"StopPush", {{{"method", "OnReceiveMessage"}, {"value", "early"}}}},
                     {"ResumePush", answers}}}});
    // No function is bound yet, so "early" finds no receiver. It is not kept for later either: the
    // events expected after BindEvent do not contain it.
    helper.StopPush();
    player.Frame();  // before SDKInit: dropped
    EXPECT_EQ(Events(), "");

    helper.BindEvent(lua.GetFunction("SDKHelper.OnEvent"));
    helper.ResumePush();
    player.Frame();
    // Seven events in the order of the answers, with the JSON text passed through as it came.
    EXPECT_EQ(Events(),
              "OnReceiveMessage={\"from\":\"OnReceiveMessage\"};"
              "OnReceiveNotification={\"from\":\"OnReceiveNotification\"};"
              "OnOpenNotification={\"from\":\"OnOpenNotification\"};"
              "OnJPushTagOperateResult={\"from\":\"OnJPushTagOperateResult\"};"
              "OnJPushAliasOperateResult={\"from\":\"OnJPushAliasOperateResult\"};"
              "OnGetRegistrationId={\"from\":\"OnGetRegistrationId\"};"
              "OnMobileNumberOperatorResult={\"from\":\"OnMobileNumberOperatorResult\"}");
    // The unknown eighth answer must not be logged as an error.
    EXPECT_TRUE(console.texts(engine::LogLevel::Error).empty());
}

TEST_F(JPushHelperTest, SdkInitNamesTheReceiverObject) {
    auto& helper = Create(2);
    helper.SDKInit();
    // The argument is the name of the scene object carrying the helper, the same name the bridge
    // profile gives as its receiver.
    EXPECT_EQ(bridge->calls("Init"),
              (std::vector<engine::NativeCall>{
                  {"", engine::NativeObject{33}, "Init", {std::string("JPushHelper")}}}));
}

}  // namespace
}  // namespace client
