// The SDK bridges as the scripts see them.

#include "client/sdk/Module.h"

#include <string>

#include "client/sdk/ZuSDKHelper.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;

void Describe() {
    using Sdk = ZuSDKHelper;
    Class<Sdk>("ZuSDKHelper")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Sdk::instance.get(); })
        .Property("splitChars", [](const Sdk& self) { return std::string(1, self.splitChars); })
        .Method("SDKInit", &Sdk::SDKInit)
        .Method("ZuUnionSDKShowLoginView", &Sdk::ZuUnionSDKShowLoginView)
        .Method("ZuUnionSDKPay", &Sdk::ZuUnionSDKPay)
        .Method("ZuUnionSDKRoleInf", &Sdk::ZuUnionSDKRoleInf)
        .Method("ZuBaseSDKSwitchAccount", &Sdk::ZuBaseSDKSwitchAccount)
        .Method("ZuBaseSDKGiftExchange", &Sdk::ZuBaseSDKGiftExchange)
        .Method("ZuUnionSDKLogout", &Sdk::ZuUnionSDKLogout)
        .Method("StoreReview", &Sdk::StoreReview)
        .Method("ZuBaseSDKShowUserCenter", &Sdk::ZuBaseSDKShowUserCenter)
        .Method("ZuBaseSendGameProcess", &Sdk::ZuBaseSendGameProcess)
        .Method("ExitGame", &Sdk::ExitGame)
        .Method("DataBreakPoint", &Sdk::DataBreakPoint)
        .Method("DataBreakPointAnalytics", &Sdk::DataBreakPointAnalytics)
        .Method("ZuBaseSDKSendShare", &Sdk::ZuBaseSDKSendShare)
        .Method("ShowNotice", &Sdk::ShowNotice)
        .Method("GetCurrency", &Sdk::GetCurrency)
        .Method("ZuBaseSDKFeedback", &Sdk::ZuBaseSDKFeedback)
        .Method("GetCDNPath", &Sdk::GetCDNPath)
        .Method("ZuBaseGetPushToken", &Sdk::ZuBaseGetPushToken)
        .Method("GetPlatformID", &Sdk::GetPlatformID)
        .Method("GetChannelID", &Sdk::GetChannelID)
        .Method("GetSnID", &Sdk::GetSnID)
        .Method("GetLocaleID", &Sdk::GetLocaleID)
        .Method("GetDeviceGroupID", &Sdk::GetDeviceGroupID)
        .Method("GetServicecode", &Sdk::GetServicecode)
        .Method("IsUserCenterEnable", &Sdk::IsUserCenterEnable)
        .Method("IsSwitchAccountEnable", &Sdk::IsSwitchAccountEnable)
        .Method("IsLogoutEnable", &Sdk::IsLogoutEnable)
        .Method("GetInitStatus", &Sdk::GetInitStatus)
        .Method("NoticeCallBack", &Sdk::NoticeCallBack)
        .Method("ZuBaseSDKLoginCallBack", &Sdk::ZuBaseSDKLoginCallBack)
        .Method("ZuBaseSDKSwitchLoginCallBack", &Sdk::ZuBaseSDKSwitchLoginCallBack)
        .Method("ZuBaseSDKPayCallBack", &Sdk::ZuBaseSDKPayCallBack)
        .Method("ZuBaseSDKLogoutCallBack", &Sdk::ZuBaseSDKLogoutCallBack)
        .Method("ZuBaseSDKExitgameCallBack", &Sdk::ZuBaseSDKExitgameCallBack)
        .Method("ZuBaseSDKGiftExchangeCallBack", &Sdk::ZuBaseSDKGiftExchangeCallBack)
        .Method("ZuShareCallback", &Sdk::ZuShareCallback)
        .Method("ZuBaseSDKCurrencyCallBack", &Sdk::ZuBaseSDKCurrencyCallBack)
        .Method("ZuBaseSDKSetPushCallBack", &Sdk::ZuBaseSDKSetPushCallBack)
        .Method("CDNCallback", &Sdk::CDNCallback);
}

}  // namespace

engine::reflect::Module SdkModule() {
    return {.name = "client/sdk", .describe = &Describe};
}

}  // namespace client
