#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/base/ConfigHandler.h"
#include "client/base/Manager.h"
#include "client/update/FileList.h"
#include "client/update/ResumeRecord.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class HostLookup;
class HttpRequest;
}  // namespace engine

namespace client {

class AssetsUpdate;
class DownloadJob;
class DownloadPipeline;
struct DownloadProgress;

// Brings the downloadable content up to the version the version service
// names before the scripts start: version check, CDN choice, file list
// comparison, the player's consent, verified downloads that resume after a
// restart, the copy into the downloaded-content directory and the new local
// version. Every step runs on the main thread as a per-frame task.
class UpdateManager : public Manager<UpdateManager> {
  public:
    // One record of a file list, or of the resume record (size 0).
    using DownloadFile = FileList::Record;

    std::string_view TypeName() const override { return "UpdateManager"; }

    // Main thread, once per run.
    void BeginUpdate(AssetsUpdate* assetsUpdate);
    // Read each frame by start-up; the update decides when it is done.
    bool isFinish() const { return _isFinish; }
    // The SDK's answer to the CDN request: "-1" or addresses separated by ",".
    void CDNCallBack(const std::string& result);

    std::int64_t _downloadTotalSize = 0;
    bool _isNetError = false;
    std::string _pathSubfix;
    std::string cdnURL;
    bool cdnResult = false;
    bool _isFinish = false;

    // Real seconds without any notification for the file in progress after
    // which its download is cancelled and counts as failed.
    double downloadStallSeconds = 30;
    // Downloads of one file in a row that leave no file before the disk is
    // checked for room for that file: a disk that cannot take it stops the
    // update instead of retrying for ever.
    static constexpr int kMissingBeforeWriteCheck = 3;
    // Downloads of one file in a row that arrive with other bytes than the
    // list's before the update stops like a failed download.
    static constexpr int kWrongBeforeStop = 5;

    // Main thread copies of the values the transfer threads write.
    std::int64_t downloadedSize() const;
    std::int64_t downloadCurrSize() const;

  protected:
    void OnCreate() override;

  private:
    // The worker's silence while a download is in flight.
    struct StallWatch {
        std::uint64_t seen = 0;  // notices so far
        std::chrono::steady_clock::time_point lastNotice = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> cancelled;
    };

    // The version file, in the package and in the data directory, and its keys.
    static constexpr const char* kVersionFile = "version.txt";
    static constexpr const char* kResourceVersion = "Resource_Version";
    static constexpr const char* kForceVersion = "Force_Version";

    // Lifecycle, the network watch and the reports (UpdateManager.cpp).
    // Runs one of the update's tasks; whatever it throws stops the update
    // like any failure, with the hint box.
    engine::Task Guarded(engine::Task task);
    void StartWatch();
    engine::Task NetworkWatch();
    // A failure without a report of its own (disk, missing worker): the
    // network watch shows the hint box.
    void StopOnError(const std::string& text);
    bool WriteLocalValue(const std::string& key, const std::string& value);
    // A version text as a number; one that is not counts as 0.
    static double NumberOf(const std::string& text);
    void Report(const char* logID, const char* logKey, const std::string& data) const;
    void Analytics(const char* logKey) const;
    std::string PlatformID() const;

    // The version service and the CDN choice (UpdateVersionCheck.cpp).
    engine::Task VersionCheck(int localVer, std::string forceVer);
    engine::Task ChooseCdn(std::vector<std::string> addresses);
    // Ends when the request is answered or the update stopped.
    engine::Task Answered(std::shared_ptr<engine::HttpRequest> request);
    // The address of url's host for a failure report into *address, or
    // empty; errorText (and the URL) logged when the lookup fails. Looked up
    // only when a report needs it, on a thread of its own: frames go on
    // meanwhile, for a bounded time.
    engine::Task LookUpForReport(std::string url, std::string errorText, std::string* address);
    // The request failures of the version check: report, log, stop.
    void Fail(const std::string& url, const std::string& address, const char* failType,
              const std::string& text, const std::string& error);

    // The lists, the player's consent and the downloads (UpdateDownload.cpp).
    engine::Task ResourceUpdate(std::string base, int localVer, int remoteVer);
    std::vector<DownloadFile> LocalFileList() const;
    engine::Task DownloadAll(std::vector<DownloadFile> files, std::string downloadBase,
                             std::string downloadDir);
    void Verified(std::shared_ptr<DownloadJob> job);
    void ShowSpeed();
    // Cancels the download in progress when the worker has said nothing
    // about it for downloadStallSeconds.
    void WatchForStall(DownloadPipeline& pipeline, StallWatch& stall);

    // The copy, the clean-up and the new version (UpdateInstall.cpp).
    engine::Task Install(std::string downloadBase, std::string downloadDir, bool anyDownload,
                         std::string listBytes, int localVer, int remoteVer);
    engine::Task CopyDownloads(std::string downloadDir, bool anyDownload);
    engine::Task RemoveTemporaries();

    engine::Ref<AssetsUpdate> _assetsUpdate;
    ConfigHandler _localVersion;
    // The resume record: its entries and its text, to which each verified
    // file is appended.
    ResumeRecord _alreadyDownDic;
    // Files of this run verified against the remote list, in the download
    // directory: the ones to copy, by name as the directory lists them.
    std::map<std::string, std::shared_ptr<DownloadJob>> _verified;
    std::shared_ptr<DownloadProgress> _progress;
    bool _watching = false;
};

}  // namespace client
