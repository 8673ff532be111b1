#include "client/update/ThreadManager.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "engine/net/UrlPath.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Console.h"
#include "engine/platform/Stopwatch.h"

namespace client {

namespace {

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

constexpr const char* kNoPath = "job needs a URL prefix and a path";

const std::string& LocalPathOf(const ThreadEvent& ev) {
    if (ev.evParams.size() < 2) throw std::invalid_argument(kNoPath);
    return ev.evParams[1];
}

// Bytes per second since the transfer started; 0 before any time has passed.
double Speed(std::int64_t bytes, double seconds) {
    return seconds > 0 ? double(bytes) / seconds : 0.0;
}

}  // namespace

struct ThreadManager::Transfers {
    // Woken when a job is queued and when a download ends; waited on with
    // _lockObj, which also guards downloading.
    std::condition_variable_any wake;
    bool downloading = false;

    std::mutex lock;
    // Held while a receiver runs, so that closing can wait for a call in
    // flight on a transfer thread (recursive: the receiver itself may
    // destroy the manager).
    std::recursive_mutex calling;
    Receiver _func;
    bool open = true;  // false once the component is gone: no one is told
    engine::Stopwatch _stopWatch;
    std::string _currUploadFile;
    std::weak_ptr<engine::WebClient> currentDownload;

    void Notify(NotifyData data) {
        std::lock_guard busy(calling);
        Receiver receiver;
        {
            std::lock_guard guard(lock);
            receiver = _func;
        }
        if (receiver) receiver(data);
    }
    void Tell(DownloadJob& job, const DownloadJob::Notice& notice) {
        std::lock_guard busy(calling);
        {
            std::lock_guard guard(lock);
            if (!open) return;
        }
        job.Notify(notice);
    }
    DownloadJob::Notice DownloadProgress(std::int64_t bytes) {
        std::lock_guard guard(lock);
        return {false, Speed(bytes, _stopWatch.elapsedSeconds()), bytes};
    }
    DownloadJob::Notice DownloadFinished() {
        std::lock_guard guard(lock);
        _stopWatch.Reset();
        return {true, 0, 0};
    }
    NotifyData UploadProgress(std::int64_t bytes) {
        std::lock_guard guard(lock);
        return {NotifyConst::UPLOAD_PROGRESS, {Speed(bytes, _stopWatch.elapsedSeconds()), bytes}};
    }
    NotifyData UploadFinished() {
        std::lock_guard guard(lock);
        _stopWatch.Reset();
        return {NotifyConst::UPLOAD, {_currUploadFile}};
    }
};

void ThreadManager::OnCreate() {
    Manager::OnCreate();
    _transfers = std::make_shared<Transfers>();
}

void ThreadManager::OnStart() {
    _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void ThreadManager::OnDestroy() {
    _thread = {};  // requests the stop and joins
    {
        std::lock_guard lock(_lockObj);
        _events.clear();
    }
    // Transfers still running report to no one, from the moment this returns.
    {
        std::lock_guard guard(_transfers->lock);
        _transfers->_func = nullptr;
        _transfers->open = false;
    }
    { std::lock_guard waitForCallInFlight(_transfers->calling); }
    Manager::OnDestroy();
}

void ThreadManager::AddEvent(ThreadEvent ev, Receiver func) {
    std::lock_guard lock(_lockObj);
    {
        std::lock_guard guard(_transfers->lock);
        _transfers->_func = std::move(func);
    }
    if (ev.Key != NotifyConst::DOWNLOAD || ev.evParams.size() < 2)
        return Enqueue({nullptr, std::move(ev)});
    // The notices go out as notifications, named after the local file.
    std::weak_ptr<Transfers> weak = _transfers;
    auto tell = [weak](DownloadJob& job, const DownloadJob::Notice& notice) {
        auto t = weak.lock();
        if (!t) return;
        if (notice.ended) return t->Notify({NotifyConst::DOWNLOAD, {job.name()}});
        t->Notify({NotifyConst::DOWNLOAD_PROGRESS, {job.name(), notice.speed, notice.bytes}});
    };
    FileList::Record file{FileNameOf(ev.evParams[1]), "", 0};
    Enqueue({std::make_shared<DownloadJob>(std::move(file), std::move(ev.evParams[0]),
                                           std::move(ev.evParams[1]), std::move(tell)),
             {}});
}

void ThreadManager::AddDownload(std::shared_ptr<DownloadJob> job) {
    std::lock_guard lock(_lockObj);
    Enqueue({std::move(job), {}});
}

void ThreadManager::Enqueue(Queued job) {
    _events.push_back(std::move(job));
    _transfers->wake.notify_all();
}

void ThreadManager::OnSyncEvent(const NotifyData& data) {
    _transfers->Notify(data);
}

void ThreadManager::CancelDownload() {
    std::shared_ptr<engine::WebClient> download;
    {
        std::lock_guard guard(_transfers->lock);
        download = _transfers->currentDownload.lock();
    }
    if (download) download->Cancel();
}

bool ThreadManager::Withdraw(const DownloadJob& job) {
    std::lock_guard lock(_lockObj);
    const auto queued = std::find_if(_events.begin(), _events.end(),
                                     [&](const Queued& q) { return q.download.get() == &job; });
    if (queued == _events.end()) return false;
    _events.erase(queued);
    return true;
}

bool ThreadManager::FrontMayStart() const {
    return !_events.empty() &&
           (_events.front().kind() != NotifyConst::DOWNLOAD || !_transfers->downloading);
}

void ThreadManager::Run(const std::stop_token& stop) {
    for (;;) {
        std::optional<Queued> notStarted;
        {
            std::unique_lock lock(_lockObj);
            // Woken by a queued job or the end of a download, not by polling:
            // the next download starts right after the one before.
            _transfers->wake.wait(lock, stop, [this] { return FrontMayStart(); });
            if (stop.stop_requested()) return;
            Queued job = std::move(_events.front());
            _events.pop_front();
            try {
                Dispatch(job);
            } catch (const std::exception& e) {
                engine::Console::Error(e.what());
                notStarted = std::move(job);
            }
        }
        // Outside the lock: a receiver may queue the next job from here. A
        // caller waits for the end of its job, so a job that never started
        // still reports as finished.
        if (!notStarted) continue;
        if (notStarted->download) {
            _transfers->Tell(*notStarted->download, {true, 0, 0});
            continue;
        }
        const ThreadEvent& ev = notStarted->event;
        const std::string file = ev.evParams.size() > 1 ? FileNameOf(ev.evParams[1]) : "";
        if (ev.Key == NotifyConst::DOWNLOAD || ev.Key == NotifyConst::UPLOAD)
            OnSyncEvent({ev.Key, {file}});
    }
}

void ThreadManager::Dispatch(const Queued& job) {
    if (job.download) return OnDownloadFile(_transfers, job.download);
    switch (job.event.Key) {
        case NotifyConst::DOWNLOAD:
            // Given with its path, a download is queued as a job of its own.
            throw std::invalid_argument(kNoPath);
        case NotifyConst::UPLOAD:
            return OnUploadFile(job.event);
        default:
            return;  // not a job kind: dropped
    }
}

void ThreadManager::OnDownloadFile(const std::shared_ptr<Transfers>& transfers,
                                   const std::shared_ptr<DownloadJob>& job) {
    auto client = engine::WebClient::Create();
    {
        std::lock_guard guard(transfers->lock);
        transfers->currentDownload = client;
        transfers->_stopWatch.Start();
    }
    std::weak_ptr<Transfers> weak = transfers;
    client->onDownloadProgress = [weak, job](const engine::WebClient::Progress& p) {
        if (auto t = weak.lock()) t->Tell(*job, t->DownloadProgress(p.bytes));
    };
    // Sent whatever the outcome: the receiver checks the file.
    client->onDownloadCompleted = [weak, job](const engine::WebClient::Completed&) {
        auto t = weak.lock();
        if (!t) return;
        t->Tell(*job, t->DownloadFinished());
        std::shared_ptr<DownloadJob> next;
        bool notStarted = false;
        {
            std::lock_guard queue(_lockObj);
            t->downloading = false;
            bool open = false;
            {
                std::lock_guard guard(t->lock);
                open = t->open;
            }
            // A waking worker would cost each small file a thread switch.
            if (open && !_events.empty() && _events.front().download) {
                next = std::move(_events.front().download);
                _events.pop_front();
                try {
                    OnDownloadFile(t, next);
                } catch (const std::exception& e) {
                    engine::Console::Error(e.what());
                    t->downloading = false;
                    notStarted = true;
                }
            }
        }
        // As from the worker: a job that never started still reports its end.
        if (notStarted) t->Tell(*next, {true, 0, 0});
        if (!next || notStarted) t->wake.notify_all();
    };
    // Under _lockObj (the worker holds it), so the end cannot come first.
    transfers->downloading = true;
    // A name is any text: the server must receive its own bytes.
    client->DownloadFileAsync(job->urlPrefix() + engine::UrlPath::EncodeSegment(job->name()),
                              job->path());
}

void ThreadManager::OnUploadFile(const ThreadEvent& ev) {
    const std::string& path = LocalPathOf(ev);
    const std::string file = FileNameOf(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto client = engine::WebClient::Create();
    {
        std::lock_guard guard(_transfers->lock);
        _transfers->_currUploadFile = file;
        _transfers->_stopWatch.Start();
    }
    std::weak_ptr<Transfers> weak = _transfers;
    client->onUploadProgress = [weak](const engine::WebClient::Progress& p) {
        if (auto t = weak.lock()) t->Notify(t->UploadProgress(p.bytes));
    };
    client->onUploadCompleted = [weak](const engine::WebClient::Completed&, const std::string&) {
        if (auto t = weak.lock()) t->Notify(t->UploadFinished());
    };
    client->UploadDataAsync(ev.evParams[0] + file, std::move(bytes));
}

}  // namespace client
