/*
 * Keeps a bounded window of download jobs on the worker. Fill walks the list and hands files to
 * Queue; Collect moves reported ends on to the digesters; Take gives out a finished result and
 * frees the job's room, so that the next Fill can go on. An ended job therefore stays in _queued
 * until it is taken. GiveUpAll forces the same path for jobs whose end was never reported.
 */
#include "client/update/DownloadPipeline.h"

#include <algorithm>
#include <filesystem>

#include "client/update/ThreadManager.h"

namespace client {

namespace {

// Enough in flight to cover a slow frame on a fast network; little to throw
// away when the update stops.
constexpr std::int64_t kBytesInFlight = 64 << 20;
// Bounds the window for small files, which would hardly reach the byte limit.
constexpr std::size_t kFilesInFlight = 256;

bool NotEnded(const DownloadPipeline::Job& job) {
    return !job->ended();
}

}  // namespace

DownloadPipeline::DownloadPipeline(std::string base, std::string dir,
                                   DownloadJob::Receiver receiver)
    : _base(std::move(base)), _dir(std::move(dir)), _receiver(std::move(receiver)) {}

DownloadPipeline::~DownloadPipeline() {
    ThreadManager* worker = ThreadManager::instance.get();
    if (!worker) return;
    bool started = false;
    for (const Job& job : _queued) {
        // A job that cannot be withdrawn is taken as already started, and the running download is
        // then cancelled. Withdrawing comes first so that no queued job is left to follow it.
        if (!job->ended() && !worker->Withdraw(*job)) started = true;
    }
    if (started) worker->CancelDownload();
}

bool DownloadPipeline::Fill(const std::vector<Record>& files, std::string& unqueued) {
    while (_next < files.size()) {
        const Record& file = files[_next];
        // Tested before the file is added, so its size may overshoot: with 60 MiB in flight a 30
        // MiB file still goes in, and the next waits.
        const bool roomy = _queued.size() < kFilesInFlight && _queuedBytes < kBytesInFlight;
        // True here means the window is full, not that the list is done; call again after a Take.
        if (!_queued.empty() && !roomy) return true;
        if (!Queue(file)) {
            // _next stays on this file, so a later call tries it again.
            unqueued = file.name;
            return false;
        }
        ++_next;
    }
    return true;
}

DownloadPipeline::Job DownloadPipeline::Queue(const Record& file) {
    ThreadManager* worker = ThreadManager::instance.get();
    if (!worker) return nullptr;
    auto job = std::make_shared<DownloadJob>(file, _base, _dir + file.name, _receiver);
    std::error_code ignored;
    // Otherwise a leftover file could be digested as the result of a transfer that wrote nothing.
    std::filesystem::remove(job->path(), ignored);
    _queued.push_back(job);
    _queuedBytes += file.size;
    worker->AddDownload(job);
    return job;
}

DownloadPipeline::Job DownloadPipeline::Oldest() const {
    return _queued.empty() ? nullptr : _queued.front();
}

void DownloadPipeline::Collect() {
    for (const Job& job : _queued) {
        // The ended check keeps a job that still awaits Take from being digested twice.
        if (!job->ended() && job->endReported()) End(*job);
    }
}

// Can be polled: without a result nothing changes. The caller needs its own handle to the job, as
// the queue's is erased before the job's last use here.
std::optional<DownloadJob::Result> DownloadPipeline::Take(DownloadJob& job) {
    auto result = job.TakeResult();
    if (!result) return std::nullopt;
    const auto found = std::find_if(_queued.begin(), _queued.end(),
                                    [&](const Job& queued) { return queued.get() == &job; });
    if (found != _queued.end()) {
        _queuedBytes -= job.size();
        _queued.erase(found);
    }
    // A job given up on may still be queued; run later, it would replace the
    // file just judged.
    if (ThreadManager* worker = ThreadManager::instance.get()) worker->Withdraw(job);
    return result;
}

DownloadPipeline::Job DownloadPipeline::Current() const {
    const auto current = std::find_if(_queued.begin(), _queued.end(), NotEnded);
    return current == _queued.end() ? nullptr : *current;
}

void DownloadPipeline::GiveUpAll() {
    ThreadManager* worker = ThreadManager::instance.get();
    for (const Job& job : _queued) {
        if (job->ended()) continue;
        // It is queued again once judged: the old job must not run as well.
        if (worker) worker->Withdraw(*job);
        // The job stays in _queued, so Take still delivers whatever file was left.
        End(*job);
    }
}

void DownloadPipeline::End(DownloadJob& job) {
    // Alternates between the digesters: turns 0, 1, 2 go to 0, 1, 0.
    job.End(_digesters[_turn++ % _digesters.size()]);
}

}  // namespace client
