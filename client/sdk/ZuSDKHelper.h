#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/base/Manager.h"
#include "engine/base/Subscription.h"
#include "engine/core/Task.h"
#include "engine/lua/Reference.h"
#include "engine/platform/NativeBridge.h"

namespace client {

// Forwards the scripts' requests to the publisher SDK and the SDK's answers
// to "SDKHelper.OnEvent". With AppConst.sdkype 1 the SDK is not in use: every
// operation does nothing or returns its default and every answer is ignored.
class ZuSDKHelper : public Manager<ZuSDKHelper> {
  public:
    static constexpr const char* SDK_CLASS = "com.qf.sdk.Interface.ZuBaseSDK";
    static constexpr const char* EVENT_FUNCTION = "SDKHelper.OnEvent";
    // What the scripts receive with an event: split answers as a list.
    using EventValue = std::variant<std::int64_t, std::string, std::vector<std::string>>;

    std::string_view TypeName() const override { return "ZuSDKHelper"; }
    const char splitChars = ',';

    static bool IsSdkInUse();

    void SDKInit();
    // What SDKInit binds; also the way in for a host that has its own machine.
    void BindEvent(engine::lua::LuaFunction event);

    void ZuUnionSDKShowLoginView();
    void ZuUnionSDKPay(const std::string& productId, const std::string& price,
                       const std::string& productName, const std::string& productDesc,
                       const std::string& buyNum, const std::string& extension,
                       const std::string& currType, const std::string& gamedDeliverUrl,
                       const std::string& currency);
    void ZuUnionSDKRoleInf(const std::string& type, const std::string& roleCreateTime,
                           const std::string& roleLevelMTime, const std::string& roleName,
                           const std::string& playerId, const std::string& roleLevel,
                           const std::string& vipLevel, const std::string& serverName,
                           const std::string& serverId, const std::string& laborunion);
    void ZuBaseSDKSwitchAccount();
    void ZuBaseSDKGiftExchange(const std::string& giftCode, const std::string& url);
    void ZuUnionSDKLogout();
    void StoreReview();
    void ZuBaseSDKShowUserCenter();
    void ZuBaseSendGameProcess(int process);
    void ExitGame();
    void DataBreakPoint(const std::string& logID, const std::string& logKey,
                        const std::string& data);
    void DataBreakPointAnalytics(const std::string& logKey, const std::string& data);
    void ZuBaseSDKSendShare(int type, const std::string& shareText,
                            const std::string& shareImagepath, const std::string& shareFlag,
                            const std::string& shareUrl, const std::string& shareTitle,
                            const std::string& setShareThumbImage);
    void ShowNotice(int type);
    void GetCurrency();
    void ZuBaseSDKFeedback();
    void GetCDNPath(std::function<void(const std::string&)> callBack);
    std::string ZuBaseGetPushToken();

    std::string GetPlatformID();
    std::string GetChannelID();
    std::string GetSnID();
    std::string GetLocaleID();
    std::string GetDeviceGroupID();
    std::string GetServicecode();
    bool IsUserCenterEnable();
    bool IsSwitchAccountEnable();
    bool IsLogoutEnable();
    std::string GetInitStatus();

    // The SDK's answers, by the names it sends them to.
    void NoticeCallBack(const std::string& str);
    void ZuBaseSDKLoginCallBack(const std::string& str);
    void ZuBaseSDKSwitchLoginCallBack(const std::string& str);
    void ZuBaseSDKPayCallBack(const std::string& str);
    void ZuBaseSDKLogoutCallBack(const std::string& str);
    void ZuBaseSDKExitgameCallBack(const std::string& str);
    void ZuBaseSDKGiftExchangeCallBack(const std::string& str);
    void ZuShareCallback(const std::string& str);
    void ZuBaseSDKCurrencyCallBack(const std::string& str);
    void ZuBaseSDKSetPushCallBack(const std::string& str);
    void CDNCallback(const std::string& str);

    // Routes one answer by its operation name; false for an unknown name.
    bool Receive(const std::string& method, const std::string& value);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    std::vector<std::string> Split(const std::string& str, std::size_t maxParts = 0) const;
    void OnEvent(const std::string& event, const EventValue& value);
    // The answer as an integer; none (logged) when it is not one.
    std::optional<std::int64_t> IntegerAnswer(const std::string& operation,
                                              const std::string& str) const;
    void CallSdk(const std::string& method, const engine::NativeArgs& args = {});
    void CallActivity(const std::string& method, const engine::NativeArgs& args = {});
    std::string QueryString(const std::string& method, std::string fallback);
    bool QueryBool(const std::string& method);
    engine::Task WaitForInit();

    engine::lua::LuaFunction _sdkEvent;
    engine::NativeObject _sdkInst;
    engine::NativeObject _activityInst;
    std::function<void(const std::string&)> _cdnCB;
    std::shared_ptr<engine::NativeBridge> _bridge;
    engine::Subscription _answers;
};

}  // namespace client
