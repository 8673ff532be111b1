/*
 * Finds out whether the local resources are behind the server's and, if so, starts the download.
 * VersionCheck chains its requests: the main URL's answer gives the base of the version URL, that
 * answer gives the versions, and unless the SDK type is 1 a list of CDN addresses is then probed.
 * ChooseCdn passes its outcome back through cdnURL and cdnResult, on which VersionCheck waits.
 * _isNetError is the shared stop flag that ends the waits for requests.
 */
#include "client/update/UpdateManager.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "client/base/AppConst.h"
#include "client/base/CompositeFormat.h"
#include "client/base/Debugger.h"
#include "client/base/Utils.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/UpdateReports.h"
#include "client/update/VersionInfo.h"
#include "engine/net/HostLookup.h"
#include "engine/net/HttpRequest.h"

namespace client {

namespace {

namespace fs = std::filesystem;

constexpr int kVersionTimeout = 10;
constexpr int kCdnTimeout = 20;
// Host lookups only fill reports: a resolver that takes longer leaves the
// address empty rather than hold the failure up.
constexpr std::chrono::seconds kLookupLimit{2};

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// result never has zero parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

engine::Task UpdateManager::VersionCheck(int localVer, std::string forceVer) {
    StartWatch();
    const std::string platform = PlatformID();

    const std::string mainUrl = Utils::MainURL(forceVer);
    Debugger::Log("<Update> 主URL：" + mainUrl);
    auto main = engine::HttpRequest::Get(mainUrl);
    co_await Answered(main);
    // The flag can end the wait with the request unfinished, so it is tested before error() or
    // text() is read.
    if (_isNetError) co_return;
    if (main->error()) {
        std::string mainAddress;
        co_await LookUpForReport(mainUrl, "<Update> 解析主URL IP失败。", &mainAddress);
        Fail(mainUrl, mainAddress, UpdateReports::FAIL_MAIN_URL, "<Update> 无法解析相关URL\n",
             *main->error());
        co_return;
    }
    const std::string base = main->text();
    Debugger::Log("<Update> 获取到的URL：" + base);
    AppConst::versionURL = base + "/getVersion";
    AppConst::gateURL = base + "/login2";

    const std::string versionUrl =
        AppConst::versionURL + "?platform=" + platform + "&zone=" + AppConst::zone;
    Debugger::Log("<Update> 版本号URL：" + versionUrl);
    auto version = engine::HttpRequest::Get(versionUrl);
    version->SetTimeout(kVersionTimeout);
    co_await Answered(version);
    if (_isNetError) co_return;
    std::string versionAddress;
    if (version->error()) {
        co_await LookUpForReport(versionUrl, "<Update> 解析版本号IP失败。", &versionAddress);
        Fail(versionUrl, versionAddress, UpdateReports::FAIL_VERSION,
             "<Update> 无法获取远端资源版本\n", *version->error());
        co_return;
    }

    const auto info = VersionInfo::Parse(version->text());
    // An unreadable answer and an unusable id both end up as no versions. Once versions is set,
    // info is set too, which the later uses of info->address rely on.
    const auto versions = info ? VersionInfo::SplitId(info->id) : std::nullopt;
    if (!versions) {
        // No id, or one that is not "F.R": there is no version to go by.
        co_await LookUpForReport(versionUrl, "<Update> 解析版本号IP失败。", &versionAddress);
        Report(
            UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
            UpdateFailPointInfo{versionUrl, versionAddress, UpdateReports::FAIL_VERSION}.ToJson());
        Debugger::LogError("<Update> 无法获取远端资源版本\n" + versionUrl);
        _isNetError = true;
        co_return;
    }
    const int remoteVer = versions->resource;
    Debugger::Log("<Update> 强更程序版本：" + ValueText(versions->force) +
                  "  本地程序版本:" + forceVer);
    // With id "1.3.57" the remote force version is 1.3: a program at 1.2 is sent to the store and
    // fetches no resources, while one at 1.3 goes on.
    if (versions->force > NumberOf(forceVer)) {
        Debugger::Log("<Update> 去商店下载最新版本！");
        if (auto* screen = _assetsUpdate.get()) screen->ShowForceBox();
        co_return;
    }
    // Stored before the resource versions are compared, so it is written even when there is
    // nothing to download; a failed write ends the check.
    if (!WriteLocalValue(kForceVersion, forceVer)) co_return;
    Debugger::Log("<Update> 远端资源版本：" + std::to_string(remoteVer));

    if (remoteVer <= localVer) {
        if (remoteVer < localVer) {
            Debugger::LogWarning("<Update> *注意*远端版本小于本地版本！");
        } else {
            Debugger::Log("<Update> 无需更新！");
        }
        // Left by a run killed after raising the version: nothing to resume.
        if (std::error_code code; fs::exists(AppConst::tmpResourcesPath, code))
            co_await RemoveTemporaries();
        // Set last, after the awaited cleanup, so nobody watching the flag goes on while
        // temporaries are still being removed.
        _isFinish = true;
        co_return;
    }
    if (AppConst::sdkype == 1) {
        co_await ResourceUpdate(info->address, localVer, remoteVer);
        co_return;
    }

    // Address "res" and version 57 give "/res/57/". It must be set before the SDK is asked, as
    // ChooseCdn puts it between each CDN address and the version file's name.
    _pathSubfix = "/" + info->address + "/" + std::to_string(remoteVer) + "/";
    if (ZuSDKHelper* sdk = ZuSDKHelper::instance.get()) {
        // The SDK keeps the callback; an answer after this manager is gone is dropped.
        sdk->GetCDNPath([self = engine::Ref<UpdateManager>(this)](const std::string& result) {
            if (UpdateManager* manager = self.get()) manager->CDNCallBack(result);
        });
    } else {
        cdnResult = true;  // nobody to ask: no address
    }
    // cdnResult says only that the choice is over; whether there is an address is read from cdnURL
    // below.
    co_await engine::Until([this] { return cdnResult || _isNetError; });
    if (_isNetError) co_return;
    // Cleared so that a later check waits for its own answer.
    cdnResult = false;
    if (!cdnURL.empty()) {
        co_await ResourceUpdate(cdnURL + "/" + info->address, localVer, remoteVer);
        co_return;
    }
    Report(UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
           UpdateFailPointInfo{_pathSubfix, "", UpdateReports::FAIL_VERSION}.ToJson());
    Debugger::LogError("<Update> 获取cdn地址失败！");
    _isNetError = true;
}

// "-1" ends the choice without an address. Anything else is read as a comma-separated list and
// probed in a separate task, since this plain function cannot wait.
void UpdateManager::CDNCallBack(const std::string& result) {
    if (result == "-1") {
        cdnResult = true;
        return;
    }
    StartTask(Guarded(ChooseCdn(Split(result, ','))));
}

// The list is taken by value because the task outlives the temporary that CDNCallBack passes in.
// An address counts as answering when its version file arrives without an error; the content is
// not looked at.
engine::Task UpdateManager::ChooseCdn(std::vector<std::string> addresses) {
    // One after the other: the first that answers wins.
    for (const std::string& address : addresses) {
        auto probe = engine::HttpRequest::Get(address + _pathSubfix + kVersionFile);
        probe->SetTimeout(kCdnTimeout);
        co_await Answered(probe);
        // cdnResult can stay unset here: VersionCheck's wait ends on the same flag.
        if (_isNetError) co_return;
        if (!probe->error()) {
            Debugger::Log("<Update> 得到最快的CDN地址为：" + address);
            cdnURL = address;
            cdnResult = true;
            co_return;
        }
        Debugger::Log(*probe->error() + "\nURL = " + address + _pathSubfix);
    }
    cdnResult = true;
}

// Sends the request itself, so a timeout must be set before the call. Returning does not mean
// success: the caller tests the flag first, then error().
engine::Task UpdateManager::Answered(std::shared_ptr<engine::HttpRequest> request) {
    request->Send();
    co_await engine::Until([this, request] { return request->isDone() || _isNetError; });
}

engine::Task UpdateManager::LookUpForReport(std::string url, std::string errorText,
                                            std::string* address) {
    const auto lookup = engine::HostLookup::Start(url);
    const auto end = std::chrono::steady_clock::now() + kLookupLimit;
    // A numeric host or none is answered at once, without a frame's wait.
    co_await engine::Until([lookup, end] {
        return lookup->Wait(std::chrono::milliseconds(0)).done ||
               std::chrono::steady_clock::now() >= end;
    });
    // Asked again because the deadline may have ended the wait; a lookup still running then is not
    // logged as an error.
    const auto result = lookup->Wait(std::chrono::milliseconds(0));
    if (result.done && result.error)
        Debugger::LogError(url.empty() ? errorText : errorText + "\n" + url);
    *address = result.address;
}

// Does not stop the caller, which must co_return itself.
void UpdateManager::Fail(const std::string& url, const std::string& address, const char* failType,
                         const std::string& text, const std::string& error) {
    Report(UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
           UpdateFailPointInfo{url, address, failType}.ToJson());
    Debugger::LogError(text + url + "\n" + error);
    _isNetError = true;
}

}  // namespace client
