#include "client/update/UpdateManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/update/AssetsUpdate.h"
#include "client/update/DownloadJob.h"
#include "client/update/UpdateReports.h"
#include "engine/assets/BackgroundWorker.h"
#include "engine/platform/AtomicFile.h"

namespace client {

namespace {

namespace fs = std::filesystem;

}  // namespace

engine::Task UpdateManager::Install(std::string downloadBase, std::string downloadDir,
                                    bool anyDownload, std::string listBytes, int localVer,
                                    int remoteVer) {
    co_await CopyDownloads(downloadDir, anyDownload);
    if (_isNetError) co_return;
    // Everything the version needs is in place now: the list and the version
    // go first, so a kill while the temporaries are removed keeps the update.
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
    co_await RemoveTemporaries();
    _isFinish = true;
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
                           errors, failed, i, last = i + 1 == jobs.size()] {
                if (*failed) return;
                // Syncing the last one commits the renames before it as well
                // on journalling file systems; the version follows it.
                if (!engine::AtomicFile::LinkOrCopy(from, to, (*errors)[i], last)) *failed = true;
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
    // Its last rewrite (long done after the copy) must not bring it back.
    _alreadyDownDic.Hurry();
    std::string ignored;
    co_await engine::Until([&] { return _alreadyDownDic.Settled(ignored); });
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

}  // namespace client
