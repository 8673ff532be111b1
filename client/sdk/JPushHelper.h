#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/base/Manager.h"
#include "engine/base/Subscription.h"
#include "engine/lua/Reference.h"
#include "engine/platform/NativeBridge.h"

namespace client {

// Bridge to the push notification SDK; placed in the start scene, it
// registers itself in its first frame. The SDK is in use only with
// AppConst.sdkype 2: otherwise every operation does nothing and returns its
// default, and every answer is ignored. The SDK's answers reach
// "SDKHelper.OnEvent" under the answer's name with its text unchanged.
class JPushHelper : public Manager<JPushHelper> {
  public:
    // The native class whose instance receives every call, by the names below.
    static constexpr const char* SDK_CLASS = "cn.jpush.unity.JPushBridge";
    static constexpr const char* EVENT_FUNCTION = "SDKHelper.OnEvent";

    std::string_view TypeName() const override { return "JPushHelper"; }

    static bool IsSdkInUse();
    // Binds the script function and initialises the SDK with this object's
    // name, to which it addresses its answers.
    void SDKInit();
    // What SDKInit binds; also the way in for a host that has its own machine.
    void BindEvent(engine::lua::LuaFunction event);

    std::string GetRegistrationId();
    void SetTags(int sequence, const std::string& tagsJsonStr);
    void AddTags(int sequence, const std::string& tagsJsonStr);
    void DeleteTags(int sequence, const std::string& tagsJsonStr);
    void CleanTags(int sequence);
    void GetAllTags(int sequence);
    void CheckTagBindState(int sequence, const std::string& tag);
    void SetAlias(int sequence, const std::string& alias);
    void DeleteAlias(int sequence);
    void GetAlias(int sequence);
    // None without the SDK.
    std::optional<std::string> FilterValidTags(const std::string& tagsJsonStr);
    void SetMaxGeofenceNumber(int maxNumber);
    void DeleteGeofence(const std::string& geofenceid);
    void SetMobileNumber(int sequence, const std::string& mobileNumber);
    void SetChannel(const std::string& channel);
    void ReportNotificationOpened(const std::string& msgId);
    void SetGeofenceInterval(std::int64_t interval);
    void SetMaxGeofenceNumberAndroid(int maxNumber);
    void DeleteGeofenceAndroid(const std::string& geofenceid);
    void SetMobileNumberAndroid(int sequence, const std::string& mobileNumber);
    void SetPowerSaveMode(bool enable);
    void StopPush();
    void ResumePush();
    bool IsPushStopped();
    void SetPushTime(const std::string& days, int startHour, int endHour);
    void SetSilenceTime(int startHour, int startMinute, int endHour, int endMinute);
    void SetLatestNotificationNumber(int num);
    void AddLocalNotificationByDate(int builderId, const std::string& content,
                                    const std::string& title, int nId, int year, int month, int day,
                                    int hour, int minute, int second, const std::string& extrasStr);
    void ClearLocalNotifications();
    void ClearNotificationById(int notificationId);
    void RequestPermission();
    void SetBasicPushNotificationBuilder();
    void SetCustomPushNotificationBuilder();
    void InitCrashHandler();
    void StopCrashHandler();
    bool GetConnectionState();

    // Builder 0 and empty extras.
    void AddLocalNotification(const std::string& content, const std::string& title, int nId,
                              std::int64_t broadcastTime);
    void RemoveLocalNotification(int notificationId, bool delivered);
    void ClearAllLocalNotifications();

    // Nothing on this platform.
    void SetBadge(int) {}
    void ResetBadge() {}
    void SetApplicationIconBadgeNumber(int) {}
    int GetApplicationIconBadgeNumber() { return 0; }
    void StartLogPageView(const std::string&) {}
    void StopLogPageView(const std::string&) {}
    void BeginLogPageView(const std::string&, int) {}
    void DeleteLocalNotificationWithIdentifierKey(const std::string&) {}
    void RemoveNotificationAll() {}
    void CrashLogON() {}
    void SetLatitude(double) {}

    // The SDK's answers, by the names it sends them to.
    void OnReceiveMessage(const std::string& jsonStr) { OnEvent("OnReceiveMessage", jsonStr); }
    void OnReceiveNotification(const std::string& jsonStr) {
        OnEvent("OnReceiveNotification", jsonStr);
    }
    void OnOpenNotification(const std::string& jsonStr) { OnEvent("OnOpenNotification", jsonStr); }
    void OnJPushTagOperateResult(const std::string& result) {
        OnEvent("OnJPushTagOperateResult", result);
    }
    void OnJPushAliasOperateResult(const std::string& result) {
        OnEvent("OnJPushAliasOperateResult", result);
    }
    void OnGetRegistrationId(const std::string& result) { OnEvent("OnGetRegistrationId", result); }
    void OnMobileNumberOperatorResult(const std::string& result) {
        OnEvent("OnMobileNumberOperatorResult", result);
    }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void OnEvent(const std::string& event, const std::string& value);
    // Unknown answers are dropped.
    void Receive(const std::string& method, const std::string& value);
    void Forward(const std::string& method, const engine::NativeArgs& args = {});

    engine::lua::LuaFunction _sdkEvent;
    engine::NativeObject _pushInst;
    std::shared_ptr<engine::NativeBridge> _bridge;
    engine::Subscription _answers;
};

}  // namespace client
