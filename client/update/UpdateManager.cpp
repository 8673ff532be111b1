#include "client/update/UpdateManager.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "client/base/AppConst.h"
#include "client/base/CompositeFormat.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/sdk/ZuSDKHelper.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/DownloadJob.h"
#include "client/update/DownloadPipeline.h"
#include "client/update/ThreadManager.h"
#include "client/update/UpdateReports.h"
#include "client/update/VersionInfo.h"
#include "engine/assets/BackgroundWorker.h"
#include "engine/net/HostLookup.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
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
// Written and removed to learn whether the disk takes a file; beside the
// download directory, so it can never stand for a listed file.
constexpr const char* kWriteProbe = ".write-check";
constexpr std::size_t kWriteProbeChunk = 64 * 1024;

int IntegerValue(const ConfigHandler& config, const char* key) {
    const std::string text = config.ReadValue(key, "0");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Whether a file of the given size can be written at path: a disk with room
// for small files only would otherwise fail the same download for ever.
bool WriteProbe(const std::string& path, std::int64_t size, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string zeros(kWriteProbeChunk, '\0');
    bool written = true;
    for (std::int64_t left = size; written && left > 0;) {
        const std::size_t chunk = std::size_t(std::min<std::int64_t>(left, kWriteProbeChunk));
        written = std::fwrite(zeros.data(), 1, chunk, file.get()) == chunk;
        left -= std::int64_t(chunk);
    }
    written = written && std::fflush(file.get()) == 0;
    if (!written) {
        error = "cannot write " + std::to_string(size) + " bytes to " + path + ": " +
                std::strerror(errno);
    }
    file.reset();
    std::error_code ignored;
    fs::remove(path, ignored);
    return written;
}

}  // namespace

// What the transfer threads report, read by the main thread each frame.
struct UpdateManager::Progress {
    mutable std::mutex lock;
    std::int64_t _downloadedSize = 0;
    std::int64_t _downloadCurrSize = 0;
    double _currSpeed = 0;
    std::uint64_t noticeCount = 0;  // notices about any download
    // Bytes received of the jobs downloaded but not yet judged: the worker
    // runs ahead of the judging, so these count as well as the one running.
    std::int64_t receivedInFlight = 0;

    void Receive(DownloadJob& job, const DownloadJob::Notice& notice) {
        std::lock_guard guard(lock);
        ++noticeCount;
        if (notice.ended) return;
        _currSpeed = notice.speed;
        if (job.settled) return;
        receivedInFlight += notice.bytes - job.counted;
        job.counted = notice.bytes;
        _downloadCurrSize = _downloadedSize + receivedInFlight;
    }
    // The job is judged: its bytes count as downloaded when verified, and
    // its transfer no longer counts either way.
    void Settle(DownloadJob& job, std::int64_t verifiedBytes) {
        std::lock_guard guard(lock);
        _downloadedSize += verifiedBytes;
        receivedInFlight -= job.counted;
        job.counted = 0;
        job.settled = true;
        _downloadCurrSize = _downloadedSize + receivedInFlight;
    }
    std::uint64_t Notices() const {
        std::lock_guard guard(lock);
        return noticeCount;
    }
};

void UpdateManager::OnCreate() {
    Manager::OnCreate();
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

    if (packageVer > localVer || !localExists) {
        _localVersion.Clear();
        for (const auto& [key, value] : package.entries())
            _localVersion.WriteValue(key, value, true);
        if (!_localVersion.Flush()) return StopOnError("<Update> cannot write " + localPath);
    }

    std::error_code code;
    if (fs::exists(AppConst::resourcesPath, code) && packageVer >= localVer) {
        // Downloaded content older than or equal to the package's is dropped.
        fs::remove_all(AppConst::resourcesPath, code);
    }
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
    StartTask(VersionCheck(std::max(packageVer, localVer), forceVer));
}

engine::Task UpdateManager::VersionCheck(int localVer, std::string forceVer) {
    StartWatch();
    const std::string platform = PlatformID();

    const std::string mainUrl = AppConst::mainURL + "?platform=" + platform +
                                "&zone=" + AppConst::zone + "&version=" + forceVer;
    Debugger::Log("<Update> 主URL：" + mainUrl);
    const auto mainLookup = engine::HostLookup::Start(mainUrl);
    auto main = engine::HttpRequest::Get(mainUrl);
    co_await Answered(main);
    if (_isNetError) co_return;
    const std::string mainAddress = AddressOf(*mainLookup, "<Update> 解析主URL IP失败。", mainUrl);
    if (main->error()) {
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
    if (versions->force > NumberOf(forceVer)) {
        Debugger::Log("<Update> 去商店下载最新版本！");
        if (auto* screen = _assetsUpdate.get()) screen->ShowForceBox();
        co_return;
    }
    if (!WriteLocalValue(kForceVersion, forceVer)) co_return;
    Debugger::Log("<Update> 远端资源版本：" + std::to_string(remoteVer));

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
    if (AppConst::sdkype == 1) {
        co_await ResourceUpdate(info->address, localVer, remoteVer);
        co_return;
    }

    _pathSubfix = "/" + info->address + "/" + std::to_string(remoteVer) + "/";
    if (ZuSDKHelper* sdk = ZuSDKHelper::instance.get()) {
        // The SDK keeps the callback; an answer after this manager is gone is dropped.
        sdk->GetCDNPath([self = engine::Ref<UpdateManager>(this)](const std::string& result) {
            if (UpdateManager* manager = self.get()) manager->CDNCallBack(result);
        });
    } else {
        cdnResult = true;  // nobody to ask: no address
    }
    co_await engine::Until([this] { return cdnResult || _isNetError; });
    if (_isNetError) co_return;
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
    if (result == "-1") {
        cdnResult = true;
        return;
    }
    StartTask(ChooseCdn(Split(result, ',')));
}

engine::Task UpdateManager::ChooseCdn(std::vector<std::string> addresses) {
    // One after the other: the first that answers wins.
    for (const std::string& address : addresses) {
        auto probe = engine::HttpRequest::Get(address + _pathSubfix + kVersionFile);
        probe->SetTimeout(kCdnTimeout);
        co_await Answered(probe);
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

engine::Task UpdateManager::Answered(std::shared_ptr<engine::HttpRequest> request) {
    request->Send();
    co_await engine::Until([this, request] { return request->isDone() || _isNetError; });
}

std::string UpdateManager::AddressOf(const engine::HostLookup& lookup, const std::string& errorText,
                                     const std::string& url) {
    const auto result = lookup.Wait(kLookupWait);
    if (result.done && result.error)
        Debugger::LogError(url.empty() ? errorText : errorText + "\n" + url);
    return result.address;
}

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
    StartWatch();
}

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
    if (FileUtil::IsFileExist(downloaded)) {
        bytes = FileUtil::GetDataFromFile(downloaded);
    } else {
        from = packaged;
        bytes = engine::PackageFiles::Read(packaged).bytes;
    }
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
    _verified.clear();
    // By name, the first record of a name counting; lists run to thousands.
    std::unordered_map<std::string_view, const DownloadFile*> localByName;
    for (const DownloadFile& record : localList) localByName.emplace(record.name, &record);
    for (const DownloadFile& remote : *remoteList) {
        // A verified file counts only while it is still there to be copied.
        if (_alreadyDownDic.Has(remote.name, remote.md5) &&
            FileUtil::IsFileExist(downloadDir + remote.name)) {
            // Downloaded by an earlier run: a job that is over.
            Verified(std::make_shared<DownloadJob>(remote, downloadBase, downloadDir + remote.name,
                                                   nullptr));
            continue;
        }
        const auto found = localByName.find(remote.name);
        const DownloadFile* local = found == localByName.end() ? nullptr : found->second;
        if (local && local->size == remote.size && local->md5 == remote.md5) continue;
        if (!local) {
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
    co_await CopyDownloads(downloadDir, anyDownload);
    if (_isNetError) co_return;
    co_await RemoveTemporaries();
    // The network watch may have stopped the update meanwhile: it shows the
    // hint box, so the update does not also finish.
    if (_isNetError) co_return;

    if (localVer < remoteVer) {
        std::string error;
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
    DownloadPipeline pipeline(
        downloadBase, downloadDir,
        [progress = _progress](DownloadJob& job, const DownloadJob::Notice& notice) {
            progress->Receive(job, notice);
        });
    // Each is recorded with other bytes (an older list's) or without its
    // file, if at all: once files start to change, a kill must not leave the
    // record vouching for them.
    for (const DownloadFile& file : files) {
        if (std::string error; !_alreadyDownDic.Forget(doneFile, file.name, error)) {
            StopOnError("<Download> cannot write the resume record: " + error);
            co_return;
        }
    }
    StallWatch stall;
    int missingInARow = 0;
    DownloadPipeline::Job job;  // the latest download of files[i]
    // Judged in the list's order, as many in a frame as have been checked;
    // the ones behind download meanwhile.
    for (std::size_t i = 0; i < files.size();) {
        const DownloadFile& file = files[i];
        std::string unqueued;
        if (!pipeline.Fill(files, unqueued)) {
            StopOnError("<Download> there is no ThreadManager to download " + unqueued);
            co_return;
        }
        if (!job) job = pipeline.Oldest();
        pipeline.Collect();
        const auto result = pipeline.Take(*job);
        if (!result) {
            ShowSpeed();
            co_await engine::EndOfFrame();
            if (_isNetError) co_return;
            WatchForStall(pipeline, stall);
            continue;
        }
        if (result->md5 == job->expectedMd5()) {
            Debugger::Log("<Download> 下载成功：" + job->name());
            _progress->Settle(*job, job->size());
            Verified(job);
            std::string error;
            if (!_alreadyDownDic.Append(doneFile, job->name(), job->expectedMd5(), error)) {
                StopOnError("<Download> cannot write the resume record: " + error);
                co_return;
            }
            if (i == files.size() / 2) Analytics(UpdateReports::ANALYTICS_HALF);
            missingInARow = 0;
            job = nullptr;
            ++i;
            continue;
        }
        if (result->exists) {
            missingInARow = 0;
            Debugger::Log("<Download> 下载文件损坏：" + job->name());
        } else {
            Debugger::Log("<Download> 下载失败：" + job->name());
            if (++missingInARow >= kMissingBeforeWriteCheck) {
                missingInARow = 0;
                std::string error;
                if (!WriteProbe(AppConst::tmpResourcesPath + kWriteProbe, job->size(), error)) {
                    StopOnError("<Download> no room for " + job->name() + ": " + error);
                    co_return;
                }
            }
        }
        _progress->Settle(*job, 0);
        job = pipeline.Queue(file);
        if (!job) {
            StopOnError("<Download> there is no ThreadManager to download " + file.name);
            co_return;
        }
    }
}

void UpdateManager::Verified(std::shared_ptr<DownloadJob> job) {
    const std::string& name = job->name();
    _verified.emplace(name, std::move(job));
}

void UpdateManager::ShowSpeed() {
    auto* screen = _assetsUpdate.get();
    if (!screen) return;
    double speed = 0;
    std::int64_t received = 0;
    {
        std::lock_guard guard(_progress->lock);
        speed = _progress->_currSpeed;
        received = _progress->_downloadCurrSize;
    }
    screen->SetSpeed(speed, received, _downloadTotalSize);
}

void UpdateManager::WatchForStall(DownloadPipeline& pipeline, StallWatch& stall) {
    const auto now = Clock::now();
    const auto current = pipeline.Current();
    if (const auto notices = _progress->Notices(); notices != stall.seen || !current) {
        // A word from the worker, or nothing downloading (files being checked).
        stall = {notices, now, std::nullopt};
        return;
    }
    if (stall.cancelled) {
        // A job the worker never started, or a transfer that did not end when
        // asked: it counts as a failed download, and so do the ones behind.
        if (now - *stall.cancelled > std::chrono::duration<double>(kCancelSeconds)) {
            pipeline.GiveUpAll();
            stall = {stall.seen, now, std::nullopt};
        }
        return;
    }
    if (now - stall.lastNotice <= std::chrono::duration<double>(downloadStallSeconds)) return;
    // A transfer that stopped moving: it is ended and judged like any failed
    // download.
    Debugger::LogError("<Download> no word of " + current->name() + " for " +
                       ValueText(downloadStallSeconds) + " s, downloading it again");
    if (ThreadManager* worker = ThreadManager::instance.get()) worker->CancelDownload();
    stall.cancelled = now;
}

engine::Task UpdateManager::CopyDownloads(std::string downloadDir, bool anyDownload) {
    std::error_code code;
    const bool hasDownloads = fs::is_directory(downloadDir, code);
    if (!anyDownload && !hasDownloads) co_return;
    fs::create_directories(AppConst::resourcesPath, code);
    if (code) {
        StopOnError("<Update> cannot create " + AppConst::resourcesPath + ": " + code.message());
        co_return;
    }
    // Only files verified against this list: anything else left in the
    // directory (a partial transfer, a file of an older list) stays out.
    // Copied in the directory's order.
    std::vector<const DownloadJob*> jobs;
    for (const auto& entry : fs::directory_iterator(downloadDir, code)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored)) continue;
        const auto verified = _verified.find(entry.path().filename().string());
        if (verified != _verified.end()) jobs.push_back(verified->second.get());
    }
    if (code) {
        StopOnError("<Update> cannot list " + downloadDir + ": " + code.message());
        co_return;
    }
    // A verified file that has gone would leave the new version without it.
    if (jobs.size() != _verified.size()) {
        for (const auto& [name, verified] : _verified) {
            if (std::find(jobs.begin(), jobs.end(), verified.get()) == jobs.end()) {
                StopOnError("<Update> cannot copy " + name + ": it is no longer in " + downloadDir);
                co_return;
            }
        }
    }
    // Off the frame, one after the other; the screen shows every fifth.
    auto errors = std::make_shared<std::vector<std::string>>(jobs.size());
    // Set by the first copy that fails: the update stops there, so no later
    // file lands either.
    auto failed = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::future<void>> copies;
    engine::BackgroundWorker copier;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        copies.push_back(
            copier.Submit([from = jobs[i]->path(), to = AppConst::resourcesPath + jobs[i]->name(),
                           errors, failed, i] {
                if (*failed) return;
                if (!engine::AtomicFile::LinkOrCopy(from, to, (*errors)[i])) *failed = true;
            }));
    }
    const int total = int(jobs.size());
    int copied = 0;
    while (copied < total) {
        auto& copy = copies[std::size_t(copied)];
        if (copy.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            co_await engine::NextFrame();
            continue;
        }
        copy.get();
        if (const std::string& error = (*errors)[std::size_t(copied)]; !error.empty()) {
            StopOnError("<Update> cannot copy " + jobs[std::size_t(copied)]->name() + ": " + error);
            co_return;
        }
        if (++copied % 5 == 0) {
            // A frame for each, or the screen would skip the ones done together.
            if (auto* screen = _assetsUpdate.get()) screen->SetCopyProcess(copied, total);
            co_await engine::NextFrame();
        }
    }
}

engine::Task UpdateManager::RemoveTemporaries() {
    // The record first: without it nothing left behind counts as verified.
    std::error_code code;
    fs::remove(AppConst::tmpResourcesPath + ResumeRecord::FILE_NAME, code);
    // Freeing the downloads' space can take long: off the frame.
    auto failure = std::make_shared<std::string>();
    engine::BackgroundWorker remover;
    auto removed = remover.Submit([path = AppConst::tmpResourcesPath, failure] {
        std::error_code error;
        fs::remove_all(path, error);
        if (error) *failure = error.message();
    });
    while (removed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await engine::NextFrame();
    removed.get();
    if (!failure->empty()) {
        Debugger::LogError("<Update> cannot remove " + AppConst::tmpResourcesPath + ": " +
                           *failure);
    }
}

// ----- reports

void UpdateManager::Report(const char* logID, const char* logKey, const std::string& data) const {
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
