#include "client/update/UpdateManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "client/base/AppConst.h"
#include "client/base/CompositeFormat.h"
#include "client/base/Debugger.h"
#include "client/base/FileUtil.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/DownloadJob.h"
#include "client/update/DownloadPipeline.h"
#include "client/update/DownloadProgress.h"
#include "client/update/ThreadManager.h"
#include "client/update/UpdateReports.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/PackageFiles.h"

namespace client {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFileListTimeout = 10;
// After cancelling a stalled download, how long its finished notice may take.
constexpr double kCancelSeconds = 5;
// Whether a file of the given size fits in dir: a disk with room for small
// files only would otherwise fail the same download for ever. Asks the file
// system for its free space and the process for its file size limit; writes
// nothing, as a probe of the file's size would where fallocate is emulated.
bool RoomFor(const std::string& dir, std::int64_t size, std::string& error) {
    const auto wanted = std::uint64_t(std::max<std::int64_t>(size, 0));
    if (rlimit limit{}; ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                        std::uint64_t(limit.rlim_cur) < wanted) {
        error = "cannot write " + std::to_string(size) + " bytes to " + dir +
                ": files are limited to " + std::to_string(std::uint64_t(limit.rlim_cur));
        return false;
    }
    struct statvfs disk {};
    if (::statvfs(dir.c_str(), &disk) != 0) return true;  // unknown: the download will tell
    const std::uint64_t free = std::uint64_t(disk.f_bavail) * disk.f_frsize;
    if (free >= wanted) return true;
    error = "cannot write " + std::to_string(size) + " bytes to " + dir + ": only " +
            std::to_string(free) + " free";
    return false;
}

}  // namespace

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
    // A copy: the bytes are stored after many suspensions.
    const std::string listBytes = listRequest->text();
    std::string listError = listRequest->error().value_or("");
    std::optional<std::vector<DownloadFile>> remoteList;
    if (!listRequest->error()) {
        remoteList = FileList::ReadBundle({listBytes.begin(), listBytes.end()}, listError);
    }
    if (!remoteList) {
        // A list that does not parse is as unusable as one that did not come.
        std::string address;
        co_await LookUpForReport(downloadBase, "<Update> 获取远端资源IP失败！", &address);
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
        // A verified file counts only while it is still there to be copied,
        // and with its size: a power cut can leave a recorded file short.
        if (_alreadyDownDic.Has(remote.name, remote.md5) &&
            fs::file_size(downloadDir + remote.name, code) == std::uintmax_t(remote.size) &&
            !code) {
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
    co_await Install(downloadBase, downloadDir, anyDownload, listBytes, localVer, remoteVer);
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
    for (const DownloadFile& file : files) _alreadyDownDic.Forget(doneFile, file.name);
    _alreadyDownDic.Hurry();
    std::string recordError;
    co_await engine::Until([&] { return _alreadyDownDic.Settled(recordError) || _isNetError; });
    if (_isNetError) co_return;
    if (!recordError.empty()) {
        StopOnError("<Download> cannot write the resume record: " + recordError);
        co_return;
    }
    StallWatch stall;
    int missingInARow = 0;
    int wrongInARow = 0;        // of files[i]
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
            _alreadyDownDic.Append(doneFile, job->name(), job->expectedMd5());
            _alreadyDownDic.Settled(recordError);
            if (!recordError.empty()) {
                StopOnError("<Download> cannot write the resume record: " + recordError);
                co_return;
            }
            if (i == files.size() / 2) Analytics(UpdateReports::ANALYTICS_HALF);
            missingInARow = 0;
            wrongInARow = 0;
            job = nullptr;
            ++i;
            continue;
        }
        if (result->exists) {
            missingInARow = 0;
            Debugger::Log("<Download> 下载文件损坏：" + job->name());
            if (++wrongInARow >= kWrongBeforeStop) {
                // The server keeps sending other bytes: no retry can help.
                std::error_code ignored;
                fs::remove(job->path(), ignored);
                std::string address;
                co_await LookUpForReport(downloadBase, "<Update> 获取远端资源IP失败！", &address);
                Report(UpdateReports::FAIL_ID, UpdateReports::FAIL_KEY,
                       UpdateFailPointInfo{downloadBase + job->name(), address,
                                           UpdateReports::FAIL_FILE_LIST}
                           .ToJson());
                StopOnError("<Download> " + job->name() + " arrived with a wrong MD5 " +
                            std::to_string(wrongInARow) + " times in a row");
                co_return;
            }
        } else {
            wrongInARow = 0;
            Debugger::Log("<Download> 下载失败：" + job->name());
            if (++missingInARow >= kMissingBeforeWriteCheck) {
                missingInARow = 0;
                std::string error;
                if (!RoomFor(AppConst::tmpResourcesPath, job->size(), error)) {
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

}  // namespace client
