#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/update/DownloadJob.h"
#include "client/update/FileList.h"
#include "engine/assets/BackgroundWorker.h"

namespace client {

// The downloads of one update in flight. Files are queued on the worker ahead
// of the one being judged, so that each transfer starts as soon as the one
// before has ended rather than a frame later, and each downloaded file is
// digested off the main thread while the next ones arrive. Main thread only;
// the caller judges the files in its own order, each by its job.
class DownloadPipeline {
  public:
    using Record = FileList::Record;
    using Job = std::shared_ptr<DownloadJob>;

    DownloadPipeline(std::string base, std::string dir, DownloadJob::Receiver receiver);
    // A stopped update downloads nothing more: the jobs not started are
    // withdrawn and the one running is cancelled.
    ~DownloadPipeline();
    DownloadPipeline(const DownloadPipeline&) = delete;
    DownloadPipeline& operator=(const DownloadPipeline&) = delete;

    // Queues files from the first not yet queued on, in order, while the
    // bytes and files in flight stay within bounds (one is always let in).
    // False with the file's name when there is no worker to queue on.
    bool Fill(const std::vector<Record>& files, std::string& unqueued);
    // Queues the file again after a failed download or check; null when
    // there is no worker to queue on.
    Job Queue(const Record& file);
    // The job queued first of those in flight: as files are judged in the
    // list's order and only the one judged is queued again, the next file's
    // once the one before has been taken.
    Job Oldest() const;
    // Takes the ends the worker reported and starts digesting the files they
    // left.
    void Collect();
    // Once the job's end has come and its file is digested; the job is no
    // longer in flight then.
    std::optional<DownloadJob::Result> Take(DownloadJob& job);
    // The first queued job whose end has not come: the worker's current one.
    Job Current() const;
    // Counts every job in flight as ended without a word from the worker:
    // the current transfer never reported its end, or the worker lost its
    // jobs (and the files behind a lost one are lost with it).
    void GiveUpAll();

  private:
    void End(DownloadJob& job);

    std::string _base;
    std::string _dir;
    DownloadJob::Receiver _receiver;
    std::size_t _next = 0;    // the list's first file not queued yet
    std::deque<Job> _queued;  // in the order queued
    std::int64_t _queuedBytes = 0;
    std::size_t _turn = 0;
    // Two together digest faster than one transfer writes. Last, so
    // destroyed first: a digest still running ends before the rest goes.
    std::array<engine::BackgroundWorker, 2> _digesters;
};

}  // namespace client
