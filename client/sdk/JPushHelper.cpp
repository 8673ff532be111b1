/*
 * Carries calls from the scripts to the native push SDK and its answers back. Outgoing operations
 * mostly go through Forward, which checks the SDK setting and calls the native method by name.
 * Answers take the opposite way: Receive picks the handler by name, and the handler passes its own
 * name and the text to OnEvent, which calls the bound script function. OnCreate has to run first
 * because it obtains the bridge, and SDKInit must follow before a script function is bound, unless
 * the host uses BindEvent.
 */
#include "client/sdk/JPushHelper.h"

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/scripting/LuaManager.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Lua.h"

namespace client {

namespace {

using std::int64_t;

}  // namespace

bool JPushHelper::IsSdkInUse() {
    return AppConst::sdkype == 2;
}

void JPushHelper::OnCreate() {
    _bridge = engine::NativeBridge::Current();
    // Listens under the scene object's name, the same name SDKInit gives the SDK. The subscription
    // is made whether or not the SDK is in use, as OnEvent discards answers in the second case.
    // The callback captures this, which is why OnDestroy cancels it.
    _answers = _bridge->Listen(
        sceneObject()->name(),
        [this](const std::string& method, const std::string& value) { Receive(method, value); });
    // The setting must already be 2 at this point: _pushInst is filled nowhere else, and later
    // calls go to it.
    if (IsSdkInUse()) _pushInst = _bridge->CallStaticObject(SDK_CLASS, "getInstance", {});
}

void JPushHelper::OnStart() {
    instance = this;
}

void JPushHelper::OnDestroy() {
    // Cancelled before the function is released, so no further answer is delivered to an object
    // being torn down.
    _answers.Cancel();
    _sdkEvent = {};
    Manager::OnDestroy();
}

void JPushHelper::SDKInit() {
    // Bound before Init is called, so that an answer sent during initialisation already finds its
    // function. Without a LuaManager an earlier BindEvent stays in force; with one, a missing
    // function is logged and leaves the binding empty.
    if (LuaManager::instance) BindEvent(LuaManager::instance->GetFunction(EVENT_FUNCTION, true));
    if (IsSdkInUse()) _bridge->Call(_pushInst, "Init", {std::string(sceneObject()->name())});
}

void JPushHelper::BindEvent(engine::lua::LuaFunction event) {
    _sdkEvent = std::move(event);
}

void JPushHelper::Forward(const std::string& method, const engine::NativeArgs& args) {
    // The setting is read again on each call, and without the SDK the request is dropped with no
    // log entry.
    if (IsSdkInUse()) _bridge->Call(_pushInst, method, args);
}

void JPushHelper::OnEvent(const std::string& event, const std::string& value) {
    if (!IsSdkInUse() || !_sdkEvent) return;
    try {
        _sdkEvent.Call(event, value);
    } catch (const engine::lua::Error& e) {
        Debugger::LogError(std::string("<JPushHelper> ") + EVENT_FUNCTION + " 出错：" + e.what());
    }
}

void JPushHelper::Receive(const std::string& method, const std::string& value) {
    using Handler = void (JPushHelper::*)(const std::string&);
    // Built once, on the first answer. An additional answer needs a row here as well as a handler,
    // or it never gets past this method.
    static const std::pair<const char*, Handler> kAnswers[] = {
        {"OnReceiveMessage", &JPushHelper::OnReceiveMessage},
        {"OnReceiveNotification", &JPushHelper::OnReceiveNotification},
        {"OnOpenNotification", &JPushHelper::OnOpenNotification},
        {"OnJPushTagOperateResult", &JPushHelper::OnJPushTagOperateResult},
        {"OnJPushAliasOperateResult", &JPushHelper::OnJPushAliasOperateResult},
        {"OnGetRegistrationId", &JPushHelper::OnGetRegistrationId},
        {"OnMobileNumberOperatorResult", &JPushHelper::OnMobileNumberOperatorResult},
    };
    for (const auto& [name, handler] : kAnswers) {
        // Compares the full text, case included, and stops at the first match.
        // "OnOpenNotification" runs the handler of that name, which ends in
        // OnEvent("OnOpenNotification", value).
        if (method == name) return (this->*handler)(value);
    }
}

// Queries ----------------------------------------------------------------

std::string JPushHelper::GetRegistrationId() {
    return IsSdkInUse() ? _bridge->CallString(_pushInst, "GetRegistrationId", {}) : "";
}

std::optional<std::string> JPushHelper::FilterValidTags(const std::string& tagsJsonStr) {
    if (!IsSdkInUse()) return std::nullopt;
    return _bridge->CallString(_pushInst, "FilterValidTags", {tagsJsonStr});
}

bool JPushHelper::IsPushStopped() {
    // Without the SDK the left side is already true, so the bridge is not called and push counts
    // as stopped.
    return !IsSdkInUse() || _bridge->CallBool(_pushInst, "IsPushStopped", {});
}

bool JPushHelper::GetConnectionState() {
    // The same short circuit gives true without the SDK, so only a false answer is certain to come
    // from the bridge.
    return !IsSdkInUse() || _bridge->CallBool(_pushInst, "GetConnectionState", {});
}

// Plain forwarding -------------------------------------------------------

void JPushHelper::SetTags(int sequence, const std::string& tagsJsonStr) {
    // Arguments are matched by position, and each int in these forwards is widened to int64_t. The
    // JSON text goes through without being parsed here.
    Forward("SetTags", {int64_t(sequence), tagsJsonStr});
}
void JPushHelper::AddTags(int sequence, const std::string& tagsJsonStr) {
    Forward("AddTags", {int64_t(sequence), tagsJsonStr});
}
void JPushHelper::DeleteTags(int sequence, const std::string& tagsJsonStr) {
    Forward("DeleteTags", {int64_t(sequence), tagsJsonStr});
}
void JPushHelper::CleanTags(int sequence) {
    Forward("CleanTags", {int64_t(sequence)});
}
void JPushHelper::GetAllTags(int sequence) {
    Forward("GetAllTags", {int64_t(sequence)});
}
void JPushHelper::CheckTagBindState(int sequence, const std::string& tag) {
    Forward("CheckTagBindState", {int64_t(sequence), tag});
}
void JPushHelper::SetAlias(int sequence, const std::string& alias) {
    Forward("SetAlias", {int64_t(sequence), alias});
}
void JPushHelper::DeleteAlias(int sequence) {
    Forward("DeleteAlias", {int64_t(sequence)});
}
void JPushHelper::GetAlias(int sequence) {
    Forward("GetAlias", {int64_t(sequence)});
}
void JPushHelper::SetMaxGeofenceNumber(int maxNumber) {
    Forward("SetMaxGeofenceNumber", {int64_t(maxNumber)});
}
void JPushHelper::DeleteGeofence(const std::string& geofenceid) {
    Forward("DeleteGeofence", {geofenceid});
}
void JPushHelper::SetMobileNumber(int sequence, const std::string& mobileNumber) {
    Forward("SetMobileNumber", {int64_t(sequence), mobileNumber});
}
void JPushHelper::SetChannel(const std::string& channel) {
    Forward("SetChannel", {channel});
}
void JPushHelper::ReportNotificationOpened(const std::string& msgId) {
    Forward("ReportNotificationOpened", {msgId});
}
void JPushHelper::SetGeofenceInterval(int64_t interval) {
    Forward("SetGeofenceInterval", {interval});
}
void JPushHelper::SetMaxGeofenceNumberAndroid(int maxNumber) {
    Forward("SetMaxGeofenceNumberAndroid", {int64_t(maxNumber)});
}
void JPushHelper::DeleteGeofenceAndroid(const std::string& geofenceid) {
    Forward("DeleteGeofenceAndroid", {geofenceid});
}
void JPushHelper::SetMobileNumberAndroid(int sequence, const std::string& mobileNumber) {
    Forward("SetMobileNumberAndroid", {int64_t(sequence), mobileNumber});
}
void JPushHelper::SetPowerSaveMode(bool enable) {
    Forward("SetPowerSaveMode", {enable});
}
void JPushHelper::StopPush() {
    Forward("StopPush");
}
void JPushHelper::ResumePush() {
    Forward("ResumePush");
}
void JPushHelper::SetPushTime(const std::string& days, int startHour, int endHour) {
    // The hours are not checked or reordered here; whatever the script passes reaches the SDK.
    Forward("SetPushTime", {days, int64_t(startHour), int64_t(endHour)});
}
void JPushHelper::SetSilenceTime(int startHour, int startMinute, int endHour, int endMinute) {
    Forward("SetSilenceTime",
            {int64_t(startHour), int64_t(startMinute), int64_t(endHour), int64_t(endMinute)});
}
void JPushHelper::SetLatestNotificationNumber(int num) {
    Forward("SetLatestNotificationNumber", {int64_t(num)});
}
void JPushHelper::AddLocalNotificationByDate(int builderId, const std::string& content,
                                             const std::string& title, int nId, int year, int month,
                                             int day, int hour, int minute, int second,
                                             const std::string& extrasStr) {
    // Eleven values in the order of the parameters. The date travels as separate numbers and is
    // not validated or combined on this side.
    Forward("AddLocalNotificationByDate",
            {int64_t(builderId), content, title, int64_t(nId), int64_t(year), int64_t(month),
             int64_t(day), int64_t(hour), int64_t(minute), int64_t(second), extrasStr});
}
void JPushHelper::ClearLocalNotifications() {
    Forward("ClearLocalNotifications");
}
void JPushHelper::ClearNotificationById(int notificationId) {
    Forward("ClearNotificationById", {int64_t(notificationId)});
}
void JPushHelper::RequestPermission() {
    Forward("RequestPermission");
}
void JPushHelper::SetBasicPushNotificationBuilder() {
    Forward("SetBasicPushNotificationBuilder");
}
void JPushHelper::SetCustomPushNotificationBuilder() {
    Forward("SetCustomPushNotificationBuilder");
}
void JPushHelper::InitCrashHandler() {
    Forward("InitCrashHandler");
}
void JPushHelper::StopCrashHandler() {
    Forward("StopCrashHandler");
}

// Operations that differ -------------------------------------------------

void JPushHelper::AddLocalNotification(const std::string& content, const std::string& title,
                                       int nId, int64_t broadcastTime) {
    // The first and last values are the ones a caller cannot choose. broadcastTime is already 64
    // bits wide and is passed on unchanged.
    Forward("AddLocalNotification",
            {int64_t(0), content, title, int64_t(nId), broadcastTime, std::string()});
}
void JPushHelper::RemoveLocalNotification(int notificationId, bool /*delivered*/) {
    // The second parameter is ignored, so true and false send the same request.
    Forward("RemoveLocalNotification", {int64_t(notificationId)});
}
void JPushHelper::ClearAllLocalNotifications() {
    // The native name differs from the C++ one, so this string must not be aligned with the
    // method's name.
    Forward("ClearAllNotifications");
}

}  // namespace client
