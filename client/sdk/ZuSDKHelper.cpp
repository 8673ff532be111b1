/*
 * Carries script requests to the native SDK through a NativeBridge and brings its text answers
 * back to one bound Lua function. OnCreate must run first: it fetches the bridge, subscribes to
 * answers under the scene object's name and, when the SDK is in use, obtains the two native
 * objects that requests are sent to. An answer enters through Receive, which picks a handler by
 * name; the handler turns the text into an integer, a string or a list and passes it to OnEvent.
 * OnEvent drops it until SDKInit or BindEvent has supplied the function. The CDN path is the
 * exception: it goes to a stored C++ callback instead of the scripts.
 */
#include "client/sdk/ZuSDKHelper.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/scripting/LuaManager.h"
#include "engine/base/ParseNumber.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"
#include "engine/platform/Application.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

// Class whose static field "currentActivity" supplies the activity object in OnCreate.
constexpr const char* kPlayerClass = "engine.platform.Player";
// The exit answer that also closes the application: "14" is reported to the scripts and then
// quits, while another integer is only reported.
constexpr std::int64_t kExitQuits = 14;

}  // namespace

bool ZuSDKHelper::IsSdkInUse() {
    // A value other than 1 counts as in use, including the 0 that the static field starts with.
    // The setting is read anew on each call but the native objects are fetched only in OnCreate,
    // so sdkype needs its final value before then.
    return AppConst::sdkype != 1;
}

void ZuSDKHelper::OnCreate() {
    Manager::OnCreate();
    // The handler looks up instance when the key is pressed instead of capturing this, so it does
    // nothing once there is no current helper.
    LuaManager::SetBackKeyExit([] {
        if (instance) instance->ExitGame();
    });
    _bridge = engine::NativeBridge::Current();
    // Listening starts even when the SDK is not in use; the handlers then ignore what arrives. The
    // lambda captures this, so the subscription must not outlive the object, and OnDestroy cancels
    // it.
    _answers = _bridge->Listen(sceneObject()->name(),
                               [this](const std::string& method, const std::string& value) {
                                   if (!Receive(method, value)) {
                                       Debugger::LogError("<ZuSDKHelper> 未知的SDK回调：" + method);
                                   }
                               });
    if (!IsSdkInUse()) return;
    // The activity comes first because getInstance takes it as its argument. With the SDK not in
    // use both objects stay unset, and CallSdk and CallActivity test for that.
    _activityInst = _bridge->GetStaticObject(kPlayerClass, "currentActivity");
    _sdkInst = _bridge->CallStaticObject(SDK_CLASS, "getInstance", {_activityInst});
}

void ZuSDKHelper::OnDestroy() {
    // Cancelled before the members are cleared, so that no answer is routed into a half-dismantled
    // helper.
    _answers.Cancel();
    _sdkEvent = {};
    _cdnCB = nullptr;
    // Only the current instance removes the back-key handler; a helper that is no longer current
    // must leave its successor's handler in place.
    if (instance.get() == this) LuaManager::SetBackKeyExit(nullptr);
    Manager::OnDestroy();
}

void ZuSDKHelper::SDKInit() {
    // Without a LuaManager nothing is bound, and OnEvent goes on dropping events until a later
    // bind.
    if (LuaManager::instance) BindEvent(LuaManager::instance->GetFunction(EVENT_FUNCTION, true));
}

void ZuSDKHelper::BindEvent(engine::lua::LuaFunction event) {
    _sdkEvent = std::move(event);
}

void ZuSDKHelper::CallSdk(const std::string& method, const engine::NativeArgs& args) {
    // A missing object costs one log line and the request is dropped; the caller is not told.
    if (!_sdkInst) {
        Debugger::LogError("<ZuSDKHelper> SDK对象不存在，无法调用：" + method);
        return;
    }
    _bridge->Call(_sdkInst, method, args);
}

void ZuSDKHelper::CallActivity(const std::string& method, const engine::NativeArgs& args) {
    if (!_activityInst) {
        Debugger::LogError("<ZuSDKHelper> SDK对象不存在，无法调用：" + method);
        return;
    }
    _bridge->Call(_activityInst, method, args);
}

std::string ZuSDKHelper::QueryString(const std::string& method, std::string fallback) {
    // The fallback stands in only for an SDK that is not in use. With the SDK its answer is
    // returned as it is, even when empty.
    if (!IsSdkInUse()) return fallback;
    return _bridge->CallString(_sdkInst, method, {});
}

bool ZuSDKHelper::QueryBool(const std::string& method) {
    // The short circuit keeps the bridge untouched and gives false when the SDK is not in use.
    return IsSdkInUse() && _bridge->CallBool(_sdkInst, method, {});
}

// Requests ---------------------------------------------------------------

void ZuSDKHelper::ZuUnionSDKShowLoginView() {
    if (!IsSdkInUse()) return;
    // The status decides the path: "1" opens the login view, "0" is reported to the scripts and
    // ends there, "-1" is reported and starts polling. Another text does nothing.
    const std::string status = GetInitStatus();
    if (status == "1") {
        CallSdk("ZuBaseSDKShowLoginView");
    } else if (status == "0") {
        OnEvent("InitStatus", std::int64_t(0));
    } else if (status == "-1") {
        OnEvent("InitStatus", std::int64_t(-1));
        StartTask(WaitForInit());
    }
}

engine::Task ZuSDKHelper::WaitForInit() {
    // Waits before the first look because the caller has just read "-1". If the status turns to
    // "1" after 1.5 seconds, the check at one second waits again and the one at two seconds ends
    // the loop. There is no upper limit on the waiting.
    co_await engine::Seconds(1);
    while (GetInitStatus() == "-1") co_await engine::Seconds(1);
    // Goes back through the full status check instead of opening the view directly, so an
    // initialisation that ended in "0" is reported to the scripts.
    ZuUnionSDKShowLoginView();
}

void ZuSDKHelper::ZuUnionSDKPay(const std::string& productId, const std::string& price,
                                const std::string& productName, const std::string& productDesc,
                                const std::string& buyNum, const std::string& extension,
                                const std::string& currType, const std::string&,
                                const std::string& currency) {
    if (!IsSdkInUse()) return;
    // The order differs from this method's own parameters, and since all are strings the compiler
    // would not notice a swap. The unnamed eighth parameter is ignored; the address sent is
    // AppConst::chargeURL.
    CallActivity("ZuBaseSDKPay", {productId, productName, productDesc, price, currType, buyNum,
                                  currency, extension, AppConst::chargeURL});
}

void ZuSDKHelper::ZuUnionSDKRoleInf(const std::string& type, const std::string& roleCreateTime,
                                    const std::string& roleLevelMTime, const std::string& roleName,
                                    const std::string& playerId, const std::string& roleLevel,
                                    const std::string& vipLevel, const std::string& serverName,
                                    const std::string&, const std::string& laborunion) {
    if (!IsSdkInUse()) return;
    // The server identifier is taken from AppConst::serverId, not from the unnamed ninth
    // parameter. The two times, which arrive near the front, are sent last.
    CallActivity("ZuBaseSDKRoleInfo",
                 {type, playerId, roleName, roleLevel, vipLevel, AppConst::serverId, serverName,
                  laborunion, roleCreateTime, roleLevelMTime});
}

void ZuSDKHelper::ZuBaseSDKSwitchAccount() {
    if (IsSdkInUse()) CallSdk("ZuBaseSDKSwitchAccount");
}

void ZuSDKHelper::ZuBaseSDKGiftExchange(const std::string& giftCode, const std::string& url) {
    if (!IsSdkInUse()) return;
    engine::Console::Info("<ZuSDKHelper> 兑换码：" + giftCode);
    // An empty url selects AppConst::codeURL; a non-empty one is passed on unchanged.
    CallActivity("ZuBaseSDKGiftExchange",
                 {giftCode, url.empty() ? AppConst::codeURL : url, std::string()});
}

void ZuSDKHelper::ZuUnionSDKLogout() {
    if (IsSdkInUse()) CallSdk("ZuBaseSDKLogout");
}

void ZuSDKHelper::StoreReview() {
    if (IsSdkInUse() && AppConst::platID == 4) {
        // ZuBaseSDKChannelExtend serves several operations and its first argument selects one;
        // GetCurrency uses the same entry with "SkuDetails".
        CallActivity("ZuBaseSDKChannelExtend", {std::string("transferToGooglePlay")});
    }
}

void ZuSDKHelper::ZuBaseSDKShowUserCenter() {
    if (IsSdkInUse()) CallSdk("ZuBaseSDKShowUserCenter");
}

void ZuSDKHelper::ZuBaseSendGameProcess(int process) {
    if (IsSdkInUse()) CallSdk("ZuBaseSendGameProcess", {std::int64_t(process)});
}

void ZuSDKHelper::ExitGame() {
    // This only asks. The application closes later, when ZuBaseSDKExitgameCallBack receives
    // kExitQuits.
    if (IsSdkInUse()) CallSdk("ZuBaseSDKExitGame");
}

void ZuSDKHelper::DataBreakPoint(const std::string& logID, const std::string& logKey,
                                 const std::string& data) {
    if (!IsSdkInUse()) return;
    engine::Console::Info("打点, key = " + logKey + ", value = " + data);
    CallActivity("ZuBaseSDKSendGameInfoLog", {logID, logKey, data});
}

void ZuSDKHelper::DataBreakPointAnalytics(const std::string& logKey, const std::string& data) {
    if (!IsSdkInUse()) return;
    engine::Console::Info("三方打点, key = " + logKey + ", value = " + data);
    CallActivity("ZuBaseSDKSendAnalyticsInfoLog", {logKey, data});
}

void ZuSDKHelper::ZuBaseSDKSendShare(int type, const std::string& shareText,
                                     const std::string& shareImagepath,
                                     const std::string& shareFlag, const std::string& shareUrl,
                                     const std::string& shareTitle,
                                     const std::string& setShareThumbImage) {
    // An empty image path is replaced by AppConst::screenShotPath. There is no sdkype check here:
    // without the SDK the activity is unset, so CallActivity logs and drops the request.
    CallActivity("ZuBaseSDKSendShare",
                 {std::int64_t(type), shareText,
                  shareImagepath.empty() ? AppConst::screenShotPath : shareImagepath, shareFlag,
                  shareUrl, shareTitle, setShareThumbImage});
}

void ZuSDKHelper::ShowNotice(int type) {
    CallActivity("showNotice", {std::int64_t(type)});
}

void ZuSDKHelper::GetCurrency() {
    CallActivity("ZuBaseSDKChannelExtend", {std::string("SkuDetails")});
}

void ZuSDKHelper::ZuBaseSDKFeedback() {
    CallSdk("ZuBaseSDKFeedback");
}

void ZuSDKHelper::GetCDNPath(std::function<void(const std::string&)> callBack) {
    // Stored before the request so that an answer arriving during the call finds it. There is one
    // slot: a second request made before the answer replaces the first callback, which is then
    // never called.
    _cdnCB = std::move(callBack);
    CallActivity("ZuBaseSDKgetUpdateCDNPath");
}

std::string ZuSDKHelper::ZuBaseGetPushToken() {
    if (IsSdkInUse()) CallSdk("ZuPushGetPushToken");
    return {};
}

// Queries ----------------------------------------------------------------

std::string ZuSDKHelper::GetPlatformID() {
    return QueryString("getServiceId", "9999");
}
std::string ZuSDKHelper::GetChannelID() {
    return QueryString("getChannelId", "");
}
std::string ZuSDKHelper::GetSnID() {
    return QueryString("getsnId", "2001");
}
std::string ZuSDKHelper::GetLocaleID() {
    return QueryString("getLocaleId", "");
}
std::string ZuSDKHelper::GetDeviceGroupID() {
    return QueryString("getDeviceGroupId", "");
}
std::string ZuSDKHelper::GetServicecode() {
    return QueryString("ZuBaseSDKgetServicecode", "");
}
bool ZuSDKHelper::IsUserCenterEnable() {
    return QueryBool("isUserCenterEnable");
}
bool ZuSDKHelper::IsSwitchAccountEnable() {
    return QueryBool("isSwitchAccountEnable");
}
bool ZuSDKHelper::IsLogoutEnable() {
    return QueryBool("isLogoutEnable");
}
std::string ZuSDKHelper::GetInitStatus() {
    // Without the SDK the status reads as ready. With it, the value comes from a field of the
    // activity, not from a call on the SDK object.
    if (!IsSdkInUse()) return "1";
    return _bridge->GetStringField(_activityInst, "initStatus");
}

// Answers ----------------------------------------------------------------

std::vector<std::string> ZuSDKHelper::Split(const std::string& str, std::size_t maxParts) const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto comma = str.find(splitChars, start);
        // A maxParts of 0 means no limit; otherwise the last part keeps the remaining commas.
        // "1,a,b,c" with 3 gives "1", "a" and "b,c": after two parts, size 2 + 1 equals 3 and the
        // rest is taken whole. An empty string gives one empty part.
        if (comma == std::string::npos || (maxParts != 0 && parts.size() + 1 == maxParts)) {
            parts.push_back(str.substr(start));
            return parts;
        }
        parts.push_back(str.substr(start, comma - start));
        // After a trailing comma start equals the length, which substr accepts, so "a," gives "a"
        // and an empty part.
        start = comma + 1;
    }
}

std::optional<std::int64_t> ZuSDKHelper::IntegerAnswer(const std::string& operation,
                                                       const std::string& str) const {
    const auto value = engine::ParseInt<std::int64_t>(str);
    if (!value) Debugger::LogError("<ZuSDKHelper> " + operation + " 的回调不是整数：" + str);
    return value;
}

void ZuSDKHelper::OnEvent(const std::string& event, const EventValue& value) {
    // The common gate for events. Handlers that neither parse nor log beforehand rely on it and
    // make no check of their own.
    if (!IsSdkInUse() || !_sdkEvent) return;
    try {
        // The visit unwraps the variant so that Call receives the actual integer, string or list.
        std::visit([&](const auto& v) { _sdkEvent.Call(event, v); }, value);
    } catch (const engine::lua::Error& e) {
        // A script error ends here as a log line, so it does not unwind into the answer's delivery
        // or the login polling.
        Debugger::LogError(std::string("<ZuSDKHelper> ") + EVENT_FUNCTION + " 出错：" + e.what());
    }
}

// The notice and gift-code lines belong to the script call: without a bound
// function the answer leaves no trace.
void ZuSDKHelper::NoticeCallBack(const std::string& str) {
    if (!IsSdkInUse() || !_sdkEvent) return;
    engine::Console::Info("<ZuSDKHelper> 公告回调：" + str);
    // Limited to three parts, so commas in the third one reach the scripts intact.
    OnEvent("NoticeCB", Split(str, 3));
}

void ZuSDKHelper::ZuBaseSDKLoginCallBack(const std::string& str) {
    OnEvent("LoginCallBack", Split(str));
}

void ZuSDKHelper::ZuBaseSDKSwitchLoginCallBack(const std::string& str) {
    OnEvent("SwitchLogin", Split(str));
}

void ZuSDKHelper::ZuBaseSDKPayCallBack(const std::string& str) {
    // Checked before parsing, otherwise an ignored answer could still log a parse error.
    if (!IsSdkInUse()) return;
    if (const auto value = IntegerAnswer("ZuBaseSDKPayCallBack", str))
        OnEvent("PayCallBack", *value);
}

void ZuSDKHelper::ZuBaseSDKLogoutCallBack(const std::string& str) {
    if (!IsSdkInUse()) return;
    // An answer that is not an integer is logged by IntegerAnswer and raises no event.
    if (const auto value = IntegerAnswer("ZuBaseSDKLogoutCallBack", str)) {
        OnEvent("LogoutCallBack", *value);
    }
}

void ZuSDKHelper::ZuBaseSDKExitgameCallBack(const std::string& str) {
    if (!IsSdkInUse()) return;
    const auto value = IntegerAnswer("ZuBaseSDKExitgameCallBack", str);
    if (!value) return;
    OnEvent("ExitgameCallBack", *value);
    // The scripts hear of the exit first, since quitting before the event would give them no
    // chance to react. The quit does not depend on a bound function.
    if (*value == kExitQuits) engine::Application::Quit();
}

void ZuSDKHelper::ZuBaseSDKGiftExchangeCallBack(const std::string& str) {
    if (!IsSdkInUse() || !_sdkEvent) return;
    engine::Console::Info("<ZuSDKHelper> 兑换码回调Code：" + str);
    // Unlike the payment answer, text that is not an integer still raises the event, with code 0
    // and no error line.
    const std::int64_t code = engine::ParseInt<std::int64_t>(str).value_or(0);
    OnEvent("ZuBaseSDKGiftExchangeCallBack", code);
}

void ZuSDKHelper::ZuShareCallback(const std::string& str) {
    if (!IsSdkInUse()) return;
    Debugger::Log("<ZuSDKHelper> 分享结果：" + str);
    OnEvent("ZuShareCallback", Split(str));
}

void ZuSDKHelper::ZuBaseSDKCurrencyCallBack(const std::string& str) {
    // Split at the first comma only: "a,b,c" arrives as "a" and "b,c".
    OnEvent("ZuBaseSDKCurrencyCallBack", Split(str, 2));
}

void ZuSDKHelper::ZuBaseSDKSetPushCallBack(const std::string& str) {
    OnEvent("ZuBaseSDKSetPushCallBack", str);
}

void ZuSDKHelper::CDNCallback(const std::string& str) {
    // An answer nobody is waiting for, such as a second one to the same request, is dropped
    // silently.
    if (!IsSdkInUse() || !_cdnCB) return;
    // Cleared first: the receiver may ask again.
    const auto callBack = std::exchange(_cdnCB, nullptr);
    callBack(str);
}

bool ZuSDKHelper::Receive(const std::string& method, const std::string& value) {
    using Handler = void (ZuSDKHelper::*)(const std::string&);
    // The names must match what the SDK sends, letter for letter. A new handler needs a row here,
    // or its answers are logged as unknown.
    static const std::pair<const char*, Handler> kAnswers[] = {
        {"NoticeCallBack", &ZuSDKHelper::NoticeCallBack},
        {"ZuBaseSDKLoginCallBack", &ZuSDKHelper::ZuBaseSDKLoginCallBack},
        {"ZuBaseSDKSwitchLoginCallBack", &ZuSDKHelper::ZuBaseSDKSwitchLoginCallBack},
        {"ZuBaseSDKPayCallBack", &ZuSDKHelper::ZuBaseSDKPayCallBack},
        {"ZuBaseSDKLogoutCallBack", &ZuSDKHelper::ZuBaseSDKLogoutCallBack},
        {"ZuBaseSDKExitgameCallBack", &ZuSDKHelper::ZuBaseSDKExitgameCallBack},
        {"ZuBaseSDKGiftExchangeCallBack", &ZuSDKHelper::ZuBaseSDKGiftExchangeCallBack},
        {"ZuShareCallback", &ZuSDKHelper::ZuShareCallback},
        {"ZuBaseSDKCurrencyCallBack", &ZuSDKHelper::ZuBaseSDKCurrencyCallBack},
        {"ZuBaseSDKSetPushCallBack", &ZuSDKHelper::ZuBaseSDKSetPushCallBack},
        {"CDNCallback", &ZuSDKHelper::CDNCallback},
    };
    for (const auto& [name, handler] : kAnswers) {
        if (method == name) {
            (this->*handler)(value);
            // True means that the name is known, even if the handler ignored the value.
            return true;
        }
    }
    return false;
}

}  // namespace client
