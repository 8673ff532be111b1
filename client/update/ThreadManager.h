#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "client/base/Manager.h"
#include "client/update/DownloadJob.h"

namespace client {

// The same numbers name the job kinds and the notifications.
struct NotifyConst {
    static constexpr int DOWNLOAD = 1;
    static constexpr int DOWNLOAD_PROGRESS = 2;
    static constexpr int UPLOAD = 3;
    static constexpr int UPLOAD_PROGRESS = 4;
};

// A job: Key is its kind (1 or 3); evParams are [URL prefix, local path].
struct ThreadEvent {
    int Key = 0;
    std::vector<std::string> evParams;
};

using NotifyValue = std::variant<std::string, double, std::int64_t>;

// A notification: evID is its kind, evParam its values in the documented order.
struct NotifyData {
    int evID = 0;
    std::vector<NotifyValue> evParam;
};

// Owns the background worker that starts file transfers queued by the main
// thread. Notifications reach the receiver on the web client's threads.
// Downloads run one at a time, each starting as soon as the one before has
// ended, so a caller may queue several and the notifications' file name is
// always that of the transfer they are about.
class ThreadManager : public Manager<ThreadManager> {
  public:
    using Receiver = std::function<void(const NotifyData&)>;

    std::string_view TypeName() const override { return "ThreadManager"; }

    // Main thread. The receiver replaces the previous one for every later
    // notification, also those of transfers already running. A download
    // runs as a job of its own that tells the receiver in force.
    void AddEvent(ThreadEvent ev, Receiver func);
    // Main thread. Queues a download that tells its own receiver.
    void AddDownload(std::shared_ptr<DownloadJob> job);
    // Any thread.
    void OnSyncEvent(const NotifyData& data);
    // Main thread. Ends the download in progress, if one is; its finished
    // notification follows as for any failed transfer.
    void CancelDownload();
    // Main thread. Drops the job if it is queued and has not started; false
    // when it is not.
    bool Withdraw(const DownloadJob& job);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    struct Transfers;
    // A queued job: a download, or an event of another kind as given.
    struct Queued {
        std::shared_ptr<DownloadJob> download;
        ThreadEvent event;
        int kind() const { return download ? NotifyConst::DOWNLOAD : event.Key; }
    };

    void Run(const std::stop_token& stop);
    // Under _lockObj: the first job may start now.
    bool FrontMayStart() const;
    // Starts the job's transfer; throws when it cannot.
    void Dispatch(const Queued& job);
    // Starts the download's transfer; the next queued download starts from
    // its end, on the transfer's thread, without a trip through the worker.
    static void OnDownloadFile(const std::shared_ptr<Transfers>& transfers,
                               const std::shared_ptr<DownloadJob>& job);
    void OnUploadFile(const ThreadEvent& ev);
    // Under _lockObj.
    void Enqueue(Queued job);

    // The receiver and the transfer slots, shared with the web client's
    // threads; transfers may outlive the component.
    std::shared_ptr<Transfers> _transfers;
    std::jthread _thread;

    static inline std::mutex _lockObj;  // guards _events
    static inline std::deque<Queued> _events;
};

}  // namespace client
