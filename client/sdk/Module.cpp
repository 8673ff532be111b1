// The SDK bridges as the scripts see them.

#include "client/sdk/Module.h"

#include <string>

#include "client/sdk/JPushHelper.h"
#include "client/sdk/ZuSDKHelper.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::reflect::Class;

// Binds the push helper for the scripts. A script's SetTags runs JPushHelper::SetTags, which hands
// the call to Forward, so the check of the SDK setting applies to scripts exactly as to native
// callers. IsSdkInUse and BindEvent are left out: scripts cannot ask for the setting here or
// replace the bound event function directly, though SDKInit looks that function up again.
void DescribePush() {
    using Push = JPushHelper;
    // The strings are the names scripts use, while the member pointers are checked by the
    // compiler. Renaming a C++ method therefore breaks the build here, but changing a string shows
    // up only when a script uses the old name. The operations with empty bodies, such as SetBadge,
    // are bound too, so scripts can call them without testing the platform first. The answer
    // handlers are also bound, and a script that calls one takes the same path through OnEvent as
    // an answer from the SDK.
    Class<Push>("JPushHelper")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return Push::instance.get(); })
        .Method("SDKInit", &Push::SDKInit)
        .Method("GetRegistrationId", &Push::GetRegistrationId)
        .Method("SetTags", &Push::SetTags)
        .Method("AddTags", &Push::AddTags)
        .Method("DeleteTags", &Push::DeleteTags)
        .Method("CleanTags", &Push::CleanTags)
        .Method("GetAllTags", &Push::GetAllTags)
        .Method("CheckTagBindState", &Push::CheckTagBindState)
        .Method("SetAlias", &Push::SetAlias)
        .Method("DeleteAlias", &Push::DeleteAlias)
        .Method("GetAlias", &Push::GetAlias)
        .Method("FilterValidTags", &Push::FilterValidTags)
        .Method("SetMaxGeofenceNumber", &Push::SetMaxGeofenceNumber)
        .Method("DeleteGeofence", &Push::DeleteGeofence)
        .Method("SetMobileNumber", &Push::SetMobileNumber)
        .Method("SetChannel", &Push::SetChannel)
        .Method("ReportNotificationOpened", &Push::ReportNotificationOpened)
        .Method("SetGeofenceInterval", &Push::SetGeofenceInterval)
        .Method("SetMaxGeofenceNumberAndroid", &Push::SetMaxGeofenceNumberAndroid)
        .Method("DeleteGeofenceAndroid", &Push::DeleteGeofenceAndroid)
        .Method("SetMobileNumberAndroid", &Push::SetMobileNumberAndroid)
        .Method("SetPowerSaveMode", &Push::SetPowerSaveMode)
        .Method("StopPush", &Push::StopPush)
        .Method("ResumePush", &Push::ResumePush)
        .Method("IsPushStopped", &Push::IsPushStopped)
        .Method("SetPushTime", &Push::SetPushTime)
        .Method("SetSilenceTime", &Push::SetSilenceTime)
        .Method("SetLatestNotificationNumber", &Push::SetLatestNotificationNumber)
        .Method("AddLocalNotificationByDate", &Push::AddLocalNotificationByDate)
        .Method("ClearLocalNotifications", &Push::ClearLocalNotifications)
        .Method("ClearNotificationById", &Push::ClearNotificationById)
        .Method("RequestPermission", &Push::RequestPermission)
        .Method("SetBasicPushNotificationBuilder", &Push::SetBasicPushNotificationBuilder)
        .Method("SetCustomPushNotificationBuilder", &Push::SetCustomPushNotificationBuilder)
        .Method("InitCrashHandler", &Push::InitCrashHandler)
        .Method("StopCrashHandler", &Push::StopCrashHandler)
        .Method("GetConnectionState", &Push::GetConnectionState)
        .Method("AddLocalNotification", &Push::AddLocalNotification)
        .Method("RemoveLocalNotification", &Push::RemoveLocalNotification)
        .Method("ClearAllLocalNotifications", &Push::ClearAllLocalNotifications)
        .Method("SetBadge", &Push::SetBadge)
        .Method("ResetBadge", &Push::ResetBadge)
        .Method("SetApplicationIconBadgeNumber", &Push::SetApplicationIconBadgeNumber)
        .Method("GetApplicationIconBadgeNumber", &Push::GetApplicationIconBadgeNumber)
        .Method("StartLogPageView", &Push::StartLogPageView)
        .Method("StopLogPageView", &Push::StopLogPageView)
        .Method("BeginLogPageView", &Push::BeginLogPageView)
        .Method("DeleteLocalNotificationWithIdentifierKey",
                &Push::DeleteLocalNotificationWithIdentifierKey)
        .Method("RemoveNotificationAll", &Push::RemoveNotificationAll)
        .Method("CrashLogON", &Push::CrashLogON)
        .Method("SetLatitude", &Push::SetLatitude)
        .Method("OnReceiveMessage", &Push::OnReceiveMessage)
        .Method("OnReceiveNotification", &Push::OnReceiveNotification)
        .Method("OnOpenNotification", &Push::OnOpenNotification)
        .Method("OnJPushTagOperateResult", &Push::OnJPushTagOperateResult)
        .Method("OnJPushAliasOperateResult", &Push::OnJPushAliasOperateResult)
        .Method("OnGetRegistrationId", &Push::OnGetRegistrationId)
        .Method("OnMobileNumberOperatorResult", &Push::OnMobileNumberOperatorResult);
}

// Describes both SDK helpers, ZuSDKHelper directly and JPushHelper through DescribePush. It sits
// in the unnamed namespace, so it does not clash with the function of the same name that
// client/scripting/Module.cpp keeps in its own.
void Describe() {
    using Sdk = ZuSDKHelper;
    // The splitChars member is turned into a string of length one, so a script gets text it can
    // use as a separator: a value of 'x' would arrive as "x". Only a getter is given, unlike
    // cpuTypeStr of LuaManager, which is bound with a setter as well. The callback methods at the
    // end of the list are bound in the same way as the requests. The instance getter reads the
    // pointer when it is invoked, so the helper need not exist when the classes are described.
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
    // The module carries a single describe function, so the push helper becomes known to the
    // scripts only through this call. Neither description refers to the other class, so their
    // order does not matter between them.
    DescribePush();
}

}  // namespace

engine::reflect::Module SdkModule() {
    // Hands over the address of Describe without running it, so obtaining the module binds nothing
    // by itself. A new bridge in this folder needs no change here as long as its description is
    // called from Describe.
    return {.name = "client/sdk", .describe = &Describe};
}

}  // namespace client
