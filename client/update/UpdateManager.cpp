/*
 * Settles which version the update starts from and holds the failure, watch and report helpers
 * used by its other steps. BeginUpdate reconciles the package's version file with the local one,
 * clears outdated content, then runs VersionCheck inside Guarded. Failures meet in StopOnError,
 * which raises _isNetError and starts NetworkWatch to show the hint box. That flag is shared
 * state: Install, for one, tests it after its copy and goes no further once it is set.
 */
#include "client/update/UpdateManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <mutex>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/DownloadProgress.h"
#include "client/update/UpdateReports.h"
#include "engine/base/ParseNumber.h"
#include "engine/platform/Application.h"

namespace client {

namespace {

namespace fs = std::filesystem;

int IntegerValue(const ConfigHandler& config, const char* key) {
    const std::string text = config.ReadValue(key, "0");
    const auto value = engine::ParseInt<int>(text);
    if (!value) {
        Debugger::LogError("<Update> " + config.fileName() + ": \"" + key +
                           "\" is not an integer: " + text);
        return 0;
    }
    return *value;
}

}  // namespace

void UpdateManager::OnCreate() {
    Manager::OnCreate();
    // The size getters lock through this pointer without a null check, so they need OnCreate to
    // have run.
    _progress = std::make_shared<DownloadProgress>();
}

std::int64_t UpdateManager::downloadedSize() const {
    std::lock_guard guard(_progress->lock);
    return _progress->_downloadedSize;
}

std::int64_t UpdateManager::downloadCurrSize() const {
    std::lock_guard guard(_progress->lock);
    return _progress->_downloadCurrSize;
}

// ----- start

void UpdateManager::BeginUpdate(AssetsUpdate* assetsUpdate) {
    _assetsUpdate = assetsUpdate;
    _isFinish = false;

    ConfigHandler package;
    package.OpenFromStreamingAssets(kVersionFile);
    const int packageVer = IntegerValue(package, kResourceVersion);
    Debugger::Log("<Update> 包内资源版本：" + std::to_string(packageVer));

    const std::string localPath = AppConst::configPath + kVersionFile;
    const bool localExists = FileUtil::IsFileExist(localPath);
    _localVersion.Open(localPath);
    const int localVer = IntegerValue(_localVersion, kResourceVersion);
    Debugger::Log("<Update> 本地资源版本：" + std::to_string(localVer));

    // The package's entries replace the local ones when newer or when no local file exists:
    // package 12 over local 10 is copied, package 10 under local 12 is not. Clearing first drops
    // keys only the local file had.
    if (packageVer > localVer || !localExists) {
        _localVersion.Clear();
        for (const auto& [key, value] : package.entries())
            _localVersion.WriteValue(key, value, true);
        if (!_localVersion.Flush()) return StopOnError("<Update> cannot write " + localPath);
    }

    // The version file is already rewritten here, so equality must count too: if a run with
    // package 12 and local 10 dies before the removal, the next reads 12 and 12 and still drops
    // the old content.
    std::error_code code;
    if (fs::exists(AppConst::resourcesPath, code) && packageVer >= localVer) {
        // Downloaded content older than or equal to the package's is dropped.
        fs::remove_all(AppConst::resourcesPath, code);
    }
    // A directory that does not exist leaves code clear and is created; a failed query or removal
    // skips this and is reported below.
    if (!code) fs::create_directories(AppConst::resourcesPath, code);
    if (code) {
        return StopOnError("<Update> cannot empty " + AppConst::resourcesPath + ": " +
                           code.message());
    }

    std::string forceVer = _localVersion.ReadValue(kForceVersion, "0.0");
    const std::string packageForce = package.ReadValue(kForceVersion, "0.0");
    if (!(NumberOf(forceVer) >= NumberOf(packageForce))) {
        if (!WriteLocalValue(kForceVersion, packageForce)) return;
        forceVer = packageForce;
    }
    // localVer still holds the value read before any rewrite, hence the maximum: package 12 and
    // local 10 give 12.
    StartTask(Guarded(VersionCheck(std::max(packageVer, localVer), forceVer)));
}

// Taking the task by value keeps it alive in this coroutine's frame while it is awaited.
engine::Task UpdateManager::Guarded(engine::Task task) {
    std::string failure;
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    if (!failure.empty()) StopOnError("<Update> the update stopped on " + failure);
}

// The text is one decimal number, not dotted parts: "1.10" equals "1.1" and is below "1.9".
double UpdateManager::NumberOf(const std::string& text) {
    return engine::ParseDouble(text, std::chars_format::fixed).value_or(0);
}

// The flag goes up before the watch starts, so a new watch sees it on its first pass; one already
// running notices at its next poll, about two seconds later at most.
void UpdateManager::StopOnError(const std::string& text) {
    Debugger::LogError(text);
    _isNetError = true;
    StartWatch();
}

// On false the failure has already gone through StopOnError, so callers only need to return.
bool UpdateManager::WriteLocalValue(const std::string& key, const std::string& value) {
    _localVersion.WriteValue(key, value, true);
    if (_localVersion.Flush()) return true;
    StopOnError("<Update> cannot write " + _localVersion.fileName());
    return false;
}

// ----- network watch

void UpdateManager::StartWatch() {
    if (_watching) return;
    _watching = true;
    StartTask(NetworkWatch());
}

engine::Task UpdateManager::NetworkWatch() {
    while (!_isFinish) {
        if (engine::Application::internetReachability() ==
                engine::NetworkReachability::NotReachable ||
            _isNetError) {
            Debugger::Log("<Download> 网络中断！");
            if (auto* screen = _assetsUpdate.get()) {
                screen->ShowHintBox("assetsUpdate_title", "assetsUpdate_NetError");
            }
            // Lost reachability becomes the same flag a failed step sets, so steps that test it
            // stop as well.
            _isNetError = true;
            co_return;
        }
        co_await engine::RealSeconds(2);
    }
}

// ----- reports

void UpdateManager::Report(const char* logID, const char* logKey, const std::string& data) const {
    // Without an SDK instance the report is dropped silently and the update carries on.
    if (ZuSDKHelper* sdk = ZuSDKHelper::instance.get()) sdk->DataBreakPoint(logID, logKey, data);
}

void UpdateManager::Analytics(const char* logKey) const {
    if (ZuSDKHelper* sdk = ZuSDKHelper::instance.get()) {
        sdk->DataBreakPointAnalytics(logKey, UpdateReports::ANALYTICS_DATA);
    }
}

std::string UpdateManager::PlatformID() const {
    // The SDK's own answer when it is not in use.
    ZuSDKHelper* sdk = ZuSDKHelper::instance.get();
    return sdk ? sdk->GetPlatformID() : "9999";
}

}  // namespace client
