/*
 * Brings the local resources up to the server's version. BeginUpdate settles the package's version
 * file against the local one and starts VersionCheck, which asks the main address, then the
 * version address, and runs ResourceUpdate when the server is ahead. That compares file lists,
 * waits for the player, downloads, copies and stores the new version last. The steps are
 * coroutines; the transfer threads reach them only through Progress and its lock. _isFinish marks
 * success, while _isNetError releases waiting steps and makes NetworkWatch show the hint box.
 */
#include "client/resources/UpdateManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "client/resources/AssetsUpdate.h"
#include "client/resources/UpdateReports.h"
#include "client/resources/VersionInfo.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/startup/AppConst.h"
#include "client/startup/CompositeFormat.h"
#include "client/startup/Debugger.h"
#include "client/startup/FileUtil.h"
#include "engine/net/HostLookup.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Md5.h"
#include "engine/platform/PackageFiles.h"

namespace client {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kVersionFile = "version.txt";
constexpr const char* kResourceVersion = "Resource_Version";
constexpr const char* kForceVersion = "Force_Version";
constexpr int kVersionTimeout = 10;
constexpr int kCdnTimeout = 20;
constexpr int kFileListTimeout = 10;
// Host lookups only fill reports; by the time a request has ended the lookup
// started with it is normally done, and the main thread waits no longer.
constexpr std::chrono::milliseconds kLookupWait{100};
// After cancelling a stalled download, how long its finished notice may take.
constexpr double kCancelSeconds = 5;
// Written and removed to learn whether the download directory takes a file.
constexpr const char* kWriteProbe = ".write-check";
// Real bytes instead of an empty file, since a full disk may still accept a file without content.
constexpr std::size_t kWriteProbeSize = 4096;

int IntegerValue(const ConfigHandler& config, const char* key) {
    const std::string text = config.ReadValue(key, "0");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number in range: "12a", " 12" and an overflowing value are logged
    // and count as 0, the same as a missing key.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Debugger::LogError("<Update> " + config.fileName() + ": \"" + key +
                           "\" is not an integer: " + text);
        return 0;
    }
    return value;
}

// A version text as a number; one that is not counts as 0.
double NumberOf(const std::string& text) {
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Versions compare as decimals, so "1.10" equals "1.1" and is below "1.9". Exponents are not
    // read: "1e3" stops at the e and gives 0.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool WriteProbe(const std::string& dir, std::string& error) {
    const std::string probe = dir + kWriteProbe;
    const bool written =
        engine::AtomicFile::Write(probe, std::string(kWriteProbeSize, '\0'), error);
    std::error_code ignored;
    // Tried after a failed write as well, so that nothing is left behind. The outcome of the
    // removal does not change the answer.
    fs::remove(probe, ignored);
    return written;
}

}  // namespace

// What the transfer threads report, read by the main thread each frame.
struct UpdateManager::Progress {
    // Guards all the fields below, including reads from the main thread.
    mutable std::mutex lock;
    std::vector<std::string> _downloadedFiles;
    std::int64_t _downloadedSize = 0;
    std::int64_t _downloadCurrSize = 0;
    double _currSpeed = 0;
    std::string watched;            // the file in progress
    std::uint64_t noticeCount = 0;  // notifications about it

    void Receive(const NotifyData& data) {
        // Runs on the reporting thread. The first parameter has to be the file's name; notices of
        // another shape or event are dropped without a change.
        if (data.evParam.empty()) return;
        const auto* name = std::get_if<std::string>(&data.evParam[0]);
        if (!name) return;
        std::lock_guard guard(lock);
        if (data.evID == NotifyConst::DOWNLOAD) {
            _downloadedFiles.push_back(*name);
        } else if (data.evID == NotifyConst::DOWNLOAD_PROGRESS && data.evParam.size() >= 3) {
            const auto* speed = std::get_if<double>(&data.evParam[1]);
            const auto* bytes = std::get_if<std::int64_t>(&data.evParam[2]);
            if (!speed || !bytes) return;
            // Finished files plus the part of the current one: with 3000 bytes done and 500
            // received this is 3500. After a restart it falls back, since the part is replaced and
            // not added.
            _downloadCurrSize = _downloadedSize + *bytes;
            _currSpeed = *speed;
        } else {
            return;
        }
        // Notices about other files do not count, so a late one cannot make a stalled download
        // look alive.
        if (*name == watched) ++noticeCount;
    }
    bool Downloaded(const std::string& name) const {
        // True once the finished notice has come, which says nothing about success; DownloadAll
        // looks at the file itself for that.
        std::lock_guard guard(lock);
        return std::find(_downloadedFiles.begin(), _downloadedFiles.end(), name) !=
               _downloadedFiles.end();
    }
    // Forgets earlier notices about the file, which is about to start (again).
    void Watch(const std::string& name) {
        std::lock_guard guard(lock);
        // Without this a retry would find the finished notice of its last attempt and be judged
        // before its transfer has ended.
        std::erase(_downloadedFiles, name);
        watched = name;
        noticeCount = 0;
    }
    std::uint64_t Notices() const {
        std::lock_guard guard(lock);
        return noticeCount;
    }
};

void UpdateManager::OnCreate() {
    Manager::OnCreate();
    // Shared, because the receivers given to the worker hold it too. It has to exist before the
    // size getters or a notice use it.
    _progress = std::make_shared<Progress>();
}

std::int64_t UpdateManager::downloadedSize() const {
    std::lock_guard guard(_progress->lock);
    return _progress->_downloadedSize;
}

std::int64_t UpdateManager::downloadCurrSize() const {
    std::lock_guard guard(_progress->lock);
    return _progress->_downloadCurrSize;
}

void UpdateManager::OnThreadDownLoadProc(const NotifyData& data) {
    _progress->Receive(data);
}

// ----- start and version check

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

    // Package 120 over local 100, or no local file at all: the local file is rewritten with the
    // package's entries. With local 130 it stays, as it describes newer downloaded content.
    if (packageVer > localVer || !localExists) {
        _localVersion.Clear();
        for (const auto& [key, value] : package.entries())
            _localVersion.WriteValue(key, value, true);
        if (!_localVersion.Flush()) return StopOnError("<Update> cannot write " + localPath);
    }

    std::error_code code;
    // localVer still has the value read before the rewrite above. Package 120 and local 100 drop
    // the folder, and so do equal versions; local 130 keeps it.
    if (fs::exists(AppConst::resourcesPath, code) && packageVer >= localVer) {
        // Downloaded content older than or equal to the package's is dropped.
        fs::remove_all(AppConst::resourcesPath, code);
    }
    // One error code serves all three calls, so a failed check or removal skips the creation and
    // is reported below.
    if (!code) fs::create_directories(AppConst::resourcesPath, code);
    if (code) {
        return StopOnError("<Update> cannot empty " + AppConst::resourcesPath + ": " +
                           code.message());
    }

    std::string forceVer = _localVersion.ReadValue(kForceVersion, "0.0");
    const std::string packageForce = package.ReadValue(kForceVersion, "0.0");
    // The local force version is raised to the package's: local 1.2 with package 1.3 is rewritten
    // as 1.3, while local 1.4 is left alone.
    if (!(NumberOf(forceVer) >= NumberOf(packageForce))) {
        if (!WriteLocalValue(kForceVersion, packageForce)) return;
        forceVer = packageForce;
    }
    // The larger of the two, because the local file may just have taken over the package's version
    // while localVer still has the old number.
    StartTask(VersionCheck(std::max(packageVer, localVer), forceVer));
}

engine::Task UpdateManager::VersionCheck(int localVer, std::string forceVer) {
    // Started before the first request, since Fail only sets the flag and leaves the message to
    // the watch.
    StartWatch();
    const std::string platform = PlatformID();

    const std::string mainUrl = AppConst::mainURL + "?platform=" + platform +
                                "&zone=" + AppConst::zone + "&version=" + forceVer;
    Debugger::Log("<Update> 主URL：" + mainUrl);
    const auto mainLookup = engine::HostLookup::Start(mainUrl);
    auto main = engine::HttpRequest::Get(mainUrl);
    co_await Answered(main);
    // Checked before the request is touched: the wait also ends on _isNetError, when there may be
    // no answer yet.
    if (_isNetError) co_return;
    const std::string mainAddress = AddressOf(*mainLookup, "<Update> 解析主URL IP失败。", mainUrl);
    if (main->error()) {
        Fail(mainUrl, mainAddress, UpdateReports::FAIL_MAIN_URL, "<Update> 无法解析相关URL\n",
             *main->error());
        co_return;
    }
    // The body is taken as it comes as the base address, and the version and login addresses are
    // built by adding to it.
    const std::string base = main->text();
    Debugger::Log("<Update> 获取到的URL：" + base);
    AppConst::versionURL = base + "/getVersion";
    AppConst::gateURL = base + "/login2";

    const std::string versionUrl =
        AppConst::versionURL + "?platform=" + platform + "&zone=" + AppConst::zone;
    Debugger::Log("<Update> 版本号URL：" + versionUrl);
    const auto versionLookup = engine::HostLookup::Start(versionUrl);
    auto version = engine::HttpRequest::Get(versionUrl);
    version->SetTimeout(kVersionTimeout);
    co_await Answered(version);
    if (_isNetError) co_return;
    const std::string versionAddress =
        AddressOf(*versionLookup, "<Update> 解析版本号IP失败。", versionUrl);
    if (version->error()) {
        Fail(versionUrl, versionAddress, UpdateReports::FAIL_VERSION,
             "<Update> 无法获取远端资源版本\n", *version->error());
        co_return;
    }

    const auto info = VersionInfo::Parse(version->text());
    const auto versions = info ? VersionInfo::SplitId(info->id) : std::nullopt;
    if (!versions) {
        // No id, or one that is not "F.R": there is no version to go by.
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
    // A newer program is needed, so the update stops at the box. Neither flag is set, and the
    // network watch keeps running.
    if (versions->force > NumberOf(forceVer)) {
        Debugger::Log("<Update> 去商店下载最新版本！");
        if (auto* screen = _assetsUpdate.get()) screen->ShowForceBox();
        co_return;
    }
    if (!WriteLocalValue(kForceVersion, forceVer)) co_return;
    Debugger::Log("<Update> 远端资源版本：" + std::to_string(remoteVer));

    // A server behind the client is not followed: nothing is downloaded or removed, and the update
    // counts as finished.
    if (remoteVer < localVer) {
        Debugger::LogWarning("<Update> *注意*远端版本小于本地版本！");
        _isFinish = true;
        co_return;
    }
    if (remoteVer == localVer) {
        Debugger::Log("<Update> 无需更新！");
        _isFinish = true;
        co_return;
    }
    // Here the address from the version answer is the complete base; in the other case it is a
    // folder below a CDN address that the SDK supplies.
    if (AppConst::sdkype == 1) {
        co_await ResourceUpdate(info->address, localVer, remoteVer);
        co_return;
    }

    // Set before the SDK is asked, because ChooseCdn appends it to each address. For address "res"
    // and version 131 it is "/res/131/".
    _pathSubfix = "/" + info->address + "/" + std::to_string(remoteVer) + "/";
    if (ZuSDKHelper* sdk = ZuSDKHelper::instance.get()) {
        sdk->GetCDNPath([this](const std::string& result) { CDNCallBack(result); });
    } else {
        cdnResult = true;  // nobody to ask: no address
    }
    // cdnResult means that the search is over, not that it succeeded; an empty cdnURL afterwards
    // tells that no address was found.
    co_await engine::Until([this] { return cdnResult || _isNetError; });
    if (_isNetError) co_return;
    // Reset, so that a later check waits for its own answer.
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

void UpdateManager::CDNCallBack(const std::string& result) {
    // The SDK's answer for no address. Waiting ends at once, and VersionCheck reports the failure.
    if (result == "-1") {
        cdnResult = true;
        return;
    }
    // Otherwise the answer is a comma-separated list, tried in its order.
    StartTask(ChooseCdn(Split(result, ',')));
}

engine::Task UpdateManager::ChooseCdn(std::vector<std::string> addresses) {
    // One after the other: the first that answers wins.
    for (const std::string& address : addresses) {
        // Asks for the version file below the wanted version's folder, so an address that does not
        // serve this version is passed over.
        auto probe = engine::HttpRequest::Get(address + _pathSubfix + kVersionFile);
        probe->SetTimeout(kCdnTimeout);
        co_await Answered(probe);
        // cdnResult can stay unset here, because the wait in VersionCheck ends on _isNetError as
        // well.
        if (_isNetError) co_return;
        if (!probe->error()) {
            Debugger::Log("<Update> 得到最快的CDN地址为：" + address);
            cdnURL = address;
            cdnResult = true;
            co_return;
        }
        Debugger::Log(*probe->error() + "\nURL = " + address + _pathSubfix);
    }
    // Set even when no address answered; otherwise VersionCheck would go on waiting.
    cdnResult = true;
}

engine::Task UpdateManager::Answered(std::shared_ptr<engine::HttpRequest> request) {
    request->Send();
    // The request is held by value, so it lives as long as the wait. Returning does not mean that
    // it is done, and callers test _isNetError first.
    co_await engine::Until([this, request] { return request->isDone() || _isNetError; });
}

std::string UpdateManager::AddressOf(const engine::HostLookup& lookup, const std::string& errorText,
                                     const std::string& url) {
    // Blocks for at most 100 ms. A lookup still running then is not logged as a failure; its
    // address merely goes into the report as it stands.
    const auto result = lookup.Wait(kLookupWait);
    if (result.done && result.error)
        Debugger::LogError(url.empty() ? errorText : errorText + "\n" + url);
    return result.address;
}

// The common end for failed requests: report, log, then the flag. It does not stop the caller,
// which has to return by itself.
void UpdateManager::Fail(const std::string& url, const std::string& address, const char* failType,
                         const std::string& text, const std::string& error) {
    Report(UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
           UpdateFailPointInfo{url, address, failType}.ToJson());
    Debugger::LogError(text + url + "\n" + error);
    _isNetError = true;
}

void UpdateManager::StopOnError(const std::string& text) {
    Debugger::LogError(text);
    _isNetError = true;
    // BeginUpdate can fail before VersionCheck has started the watch, and then nobody would show
    // the hint box. The flag is set first, so a new watch sees it on its first round; a running
    // one is not doubled.
    StartWatch();
}

bool UpdateManager::WriteLocalValue(const std::string& key, const std::string& value) {
    // On false the update is already stopped and the error logged, so callers just return.
    _localVersion.WriteValue(key, value, true);
    if (_localVersion.Flush()) return true;
    StopOnError("<Update> cannot write " + _localVersion.fileName());
    return false;
}

// ----- network watch

void UpdateManager::StartWatch() {
    // A second watch would show the hint box a second time.
    if (watching_) return;
    watching_ = true;
    StartTask(NetworkWatch());
}

engine::Task UpdateManager::NetworkWatch() {
    // Looks every two seconds, so a failure set elsewhere may take that long to reach the screen.
    // The loop ends with the first success or failure.
    while (!_isFinish) {
        if (engine::Application::internetReachability() ==
                engine::NetworkReachability::NotReachable ||
            _isNetError) {
            Debugger::Log("<Download> 网络中断！");
            if (auto* screen = _assetsUpdate.get()) {
                screen->ShowHintBox("assetsUpdate_title", "assetsUpdate_NetError");
            }
            // Needed when the network itself is gone: this releases the steps that are still
            // waiting for an answer.
            _isNetError = true;
            co_return;
        }
        co_await engine::RealSeconds(2);
    }
}

// ----- resource update

std::vector<UpdateManager::DownloadFile> UpdateManager::LocalFileList() const {
    const std::string downloaded = AppConst::resourcesPath + FileList::FILE_NAME;
    const std::string packaged = AppConst::packageABPath + FileList::FILE_NAME;
    std::optional<std::string> bytes;
    std::string from = downloaded;
    // The downloaded list replaces the package's and is not merged with it. If it exists but
    // cannot be read, the package's list is not tried instead.
    if (FileUtil::IsFileExist(downloaded)) {
        bytes = FileUtil::GetDataFromFile(downloaded);
    } else {
        from = packaged;
        bytes = engine::PackageFiles::Read(packaged).bytes;
    }
    // Stays as the reason when there are no bytes at all; ReadBundle gets the same string for its
    // own error.
    std::string error = "it cannot be read";
    std::optional<std::vector<DownloadFile>> records;
    if (bytes) records = FileList::ReadBundle({bytes->begin(), bytes->end()}, error);
    if (!records) {
        // Never half-used: every listed file then counts as missing.
        Debugger::LogError("<Update> local file list " + from + " not used, " + error);
        return {};
    }
    return std::move(*records);
}

engine::Task UpdateManager::ResourceUpdate(std::string base, int localVer, int remoteVer) {
    // For base "cdn/res" and version 131 this is "cdn/res/131/assetbundle/".
    const std::string downloadBase = base + "/" + std::to_string(remoteVer) + "/assetbundle/";
    const auto lookup = engine::HostLookup::Start(downloadBase);
    const std::vector<DownloadFile> localList = LocalFileList();

    std::error_code code;
    fs::create_directories(AppConst::tmpResourcesPath, code);
    if (code) {
        StopOnError("<Update> cannot create " + AppConst::tmpResourcesPath + ": " + code.message());
        co_return;
    }
    const std::string doneFile = AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME;
    // Names and MD5 values of files that an earlier, interrupted run has already verified.
    _alreadyDownDic.Load(doneFile);

    auto listRequest = engine::HttpRequest::Get(downloadBase + FileList::FILE_NAME);
    listRequest->SetTimeout(kFileListTimeout);
    co_await Answered(listRequest);
    if (_isNetError) co_return;
    const std::string address = AddressOf(*lookup, "<Update> 获取远端资源IP失败！", downloadBase);
    // A copy: the bytes are stored after many suspensions.
    const std::string listBytes = listRequest->text();
    std::string listError = listRequest->error().value_or("");
    std::optional<std::vector<DownloadFile>> remoteList;
    if (!listRequest->error()) {
        remoteList = FileList::ReadBundle({listBytes.begin(), listBytes.end()}, listError);
    }
    if (!remoteList) {
        // A list that does not parse is as unusable as one that did not come.
        Report(UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
               UpdateFailPointInfo{downloadBase, address, UpdateReports::FAIL_FILE_LIST}.ToJson());
        Debugger::LogError("<Update> 无法获取远端文件列表：" + downloadBase + "\n" + listError);
        _isNetError = true;
        co_return;
    }

    const std::string downloadDir = AppConst::tmpResourcesPath + "Download/";
    std::vector<DownloadFile> downloads;
    _downloadTotalSize = 0;
    // Built anew for this list; CopyDownloads later takes only the names in it.
    verified_.clear();
    for (const DownloadFile& remote : *remoteList) {
        // A verified file counts only while it is still there to be copied.
        if (_alreadyDownDic.Has(remote.name, remote.md5) &&
            FileUtil::IsFileExist(downloadDir + remote.name)) {
            // Neither downloaded again nor counted in the total, but still copied at the end. An
            // entry recorded with another MD5 does not match, so a changed file is fetched anew.
            verified_.insert(remote.name);
            continue;
        }
        const auto local = std::find_if(localList.begin(), localList.end(),
                                        [&](const auto& r) { return r.name == remote.name; });
        // Size and MD5 both have to match. Local files that the remote list does not name are left
        // where they are.
        if (local != localList.end() && local->size == remote.size && local->md5 == remote.md5) {
            continue;
        }
        if (local == localList.end()) {
            Debugger::Log("<Download> [" + remote.name + "] 不存在，Download！");
        } else if (local->size != remote.size) {
            Debugger::Log("<Download> [" + remote.name + "] 大小不一致，Download！");
        } else {
            Debugger::Log("<Download> [" + remote.name + "] MD5不一致，Download！");
        }
        downloads.push_back(remote);
        _downloadTotalSize += remote.size;
    }

    Debugger::Log("<Download> 下载文件总大小：" + std::to_string(_downloadTotalSize));
    if (auto* screen = _assetsUpdate.get()) screen->ShowConfirmBox(_downloadTotalSize);
    // The box is shown even for a total of 0. If the screen is gone, only _isNetError ends this
    // wait.
    co_await engine::Until([this] {
        const auto* screen = _assetsUpdate.get();
        return (screen && screen->confirm) || _isNetError;
    });
    if (_isNetError) co_return;

    Debugger::Log("<Download> 开始下载！");
    if (auto* screen = _assetsUpdate.get()) screen->StartUpdate();
    Report(UpdateReports::START_ID, UpdateReports::START_KEY,
           UpdatePointInfo{downloadBase, UpdateReports::START_KEY}.ToJson());
    const bool anyDownload = !downloads.empty();
    if (anyDownload) {
        fs::create_directories(downloadDir, code);
        if (code) {
            StopOnError("<Update> cannot create " + downloadDir + ": " + code.message());
            co_return;
        }
    }
    co_await DownloadAll(std::move(downloads), downloadBase, downloadDir);
    if (_isNetError) co_return;
    // Called even when nothing was downloaded now, as an interrupted run may have left verified
    // files to copy.
    co_await CopyDownloads(downloadDir, anyDownload);
    if (_isNetError) co_return;

    // The record first: without it nothing left behind counts as verified.
    fs::remove(doneFile, code);
    fs::remove_all(AppConst::tmpResourcesPath, code);
    // Only logged, since the files are already in place by now.
    if (code) {
        Debugger::LogError("<Update> cannot remove " + AppConst::tmpResourcesPath + ": " +
                           code.message());
    }

    if (localVer < remoteVer) {
        std::string error;
        // The files are copied first, then the list, then the version number. A stop between the
        // last two leaves the old version with the new list, so the next start compares again,
        // finds matching files and has just the number left to write.
        if (!engine::AtomicFile::Write(AppConst::resourcesPath + FileList::FILE_NAME, listBytes,
                                       error)) {
            StopOnError("<Update> cannot store the file list: " + error);
            co_return;
        }
        if (!WriteLocalValue(kResourceVersion, std::to_string(remoteVer))) co_return;
        Debugger::Log("<Update> 更新资源至：" + std::to_string(remoteVer));
        Report(UpdateReports::SUCCESS_ID, UpdateReports::SUCCESS_KEY,
               UpdatePointInfo{downloadBase, UpdateReports::SUCCESS_KEY}.ToJson());
        Analytics(UpdateReports::ANALYTICS_DONE);
    }
    _isFinish = true;
}

engine::Task UpdateManager::DownloadAll(std::vector<DownloadFile> files, std::string downloadBase,
                                        std::string downloadDir) {
    const std::string doneFile = AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME;
    // Holds Progress and not this manager, so a notice that comes after the manager has gone still
    // has a place to go.
    auto receiver = [progress = _progress](const NotifyData& data) { progress->Receive(data); };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const DownloadFile& file = files[i];
        const std::string path = downloadDir + file.name;
        int missingInARow = 0;
        // Repeats without a limit until the file arrives with the right MD5; the other ways out
        // are _isNetError and an error that stops the update.
        for (;;) {
            std::error_code ignored;
            // A leftover from an earlier attempt would otherwise pass for the result of this one.
            fs::remove(path, ignored);
            // Before the job is queued, or a quick finished notice could be erased and then
            // missed.
            _progress->Watch(file.name);
            ThreadManager* worker = ThreadManager::instance.get();
            if (!worker) {
                StopOnError("<Download> there is no ThreadManager to download " + file.name);
                co_return;
            }
            worker->AddEvent({NotifyConst::DOWNLOAD, {downloadBase, path}}, receiver);
            co_await WaitForDownload(file.name);
            if (_isNetError) co_return;

            std::error_code code;
            // The worker's notice does not tell success from failure, so the file decides:
            // missing, damaged or good.
            if (fs::exists(path, code)) {
                missingInARow = 0;
                if (engine::Md5::OfFile(path) == file.md5) break;
                Debugger::Log("<Download> 下载文件损坏：" + file.name);
                continue;
            }
            Debugger::Log("<Download> 下载失败：" + file.name);
            // Several attempts in a row without a file may mean that the directory cannot be
            // written. If the probe succeeds, the cause is taken to lie elsewhere and the download
            // is tried on.
            if (++missingInARow < kMissingBeforeWriteCheck) continue;
            missingInARow = 0;
            std::string error;
            if (!WriteProbe(downloadDir, error)) {
                StopOnError("<Download> the download directory takes no file: " + error);
                co_return;
            }
        }
        Debugger::Log("<Download> 下载成功：" + file.name);
        {
            std::lock_guard guard(_progress->lock);
            // Added after the MD5 check, so that repeated attempts do not count a file twice.
            _progress->_downloadedSize += file.size;
        }
        verified_.insert(file.name);
        std::string error;
        // Recorded file by file, so an interrupted run loses at most the one in progress. An
        // unverified file must not get in, as the next run trusts the record without computing the
        // MD5.
        if (!_alreadyDownDic.Append(doneFile, file.name, file.md5, error)) {
            StopOnError("<Download> cannot write the resume record: " + error);
            co_return;
        }
        // Sent once per run: of 5 files after the third, with index 2, and of a single file after
        // that one.
        if (i == files.size() / 2) {
            Analytics(UpdateReports::ANALYTICS_HALF);
        }
    }
}

engine::Task UpdateManager::WaitForDownload(std::string name) {
    std::uint64_t seen = 0;
    auto lastNotice = Clock::now();
    const auto stallLimit = std::chrono::duration<double>(downloadStallSeconds);
    while (!_progress->Downloaded(name)) {
        if (auto* screen = _assetsUpdate.get()) {
            double speed = 0;
            std::int64_t received = 0;
            {
                // The lock covers just the two reads, so the transfer thread is not held up by the
                // screen update.
                std::lock_guard guard(_progress->lock);
                speed = _progress->_currSpeed;
                received = _progress->_downloadCurrSize;
            }
            screen->SetSpeed(speed, received, _downloadTotalSize);
        }
        co_await engine::EndOfFrame();
        if (_isNetError) co_return;
        // The limit runs from the last notice, not from the start, so a large file may take as
        // long as it likes while data keeps coming.
        if (const auto notices = _progress->Notices(); notices != seen) {
            seen = notices;
            lastNotice = Clock::now();
        } else if (Clock::now() - lastNotice > stallLimit) {
            break;
        }
    }
    // Tells the two ways out of the loop apart: finished here, stalled below.
    if (_progress->Downloaded(name)) co_return;
    // A job the worker never started, or a transfer that stopped moving: it is
    // ended and judged like any failed download.
    Debugger::LogError("<Download> no word of " + name + " for " + ValueText(downloadStallSeconds) +
                       " s, downloading it again");
    if (ThreadManager* worker = ThreadManager::instance.get()) worker->CancelDownload();
    const auto cancelled = Clock::now();
    // Gives the cancelled transfer up to 5 seconds to end. A finished notice arriving after the
    // next Watch would be taken for the new attempt's.
    while (!_progress->Downloaded(name) &&
           Clock::now() - cancelled < std::chrono::duration<double>(kCancelSeconds)) {
        co_await engine::NextFrame();
        if (_isNetError) co_return;
    }
}

engine::Task UpdateManager::CopyDownloads(std::string downloadDir, bool anyDownload) {
    std::error_code code;
    const bool hasDownloads = fs::is_directory(downloadDir, code);
    // Nothing was fetched now and nothing was left by an earlier run, so there is nothing to copy.
    if (!anyDownload && !hasDownloads) co_return;
    fs::create_directories(AppConst::resourcesPath, code);
    if (code) {
        StopOnError("<Update> cannot create " + AppConst::resourcesPath + ": " + code.message());
        co_return;
    }
    // Only files verified against this list: anything else left in the
    // directory (a partial transfer, a file of an older list) stays out.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(downloadDir, code)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        // Names are collected before the copying starts, as that stretches over several frames.
        if (entry.is_regular_file(ignored) && verified_.contains(name)) names.push_back(name);
    }
    if (code) {
        StopOnError("<Update> cannot list " + downloadDir + ": " + code.message());
        co_return;
    }
    const int total = int(names.size());
    int copied = 0;
    for (const std::string& name : names) {
        std::string error;
        if (!engine::AtomicFile::Copy(downloadDir + name, AppConst::resourcesPath + name, error)) {
            StopOnError("<Update> cannot copy " + name + ": " + error);
            co_return;
        }
        // Shows progress and gives up the frame after each fifth file: with 12 files after 5 and
        // 10, the last two following without a pause.
        if (++copied % 5 == 0) {
            if (auto* screen = _assetsUpdate.get()) screen->SetCopyProcess(copied, total);
            co_await engine::NextFrame();
        }
    }
}

// ----- reports

void UpdateManager::Report(const char* logID, const char* logKey, const std::string& data) const {
    // Without an SDK reports are dropped, and the update goes on the same way.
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
