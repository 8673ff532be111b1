#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/update/FileList.h"
#include "client/update/ThreadManager.h"
#include "engine/assets/BackgroundWorker.h"

namespace client {

// The downloads of one update in flight. Files are queued on the worker ahead
// of the one being judged, so that each transfer starts as soon as the one
// before has ended rather than a frame later, and each downloaded file is
// digested off the main thread while the next ones arrive. Main thread only;
// the caller judges the files in its own order. Files are known by name,
// which a file list never repeats.
class DownloadPipeline {
  public:
    using Record = FileList::Record;

    // What the file's latest download left.
    struct Result {
        bool exists = false;
        std::optional<std::string> md5;  // absent without a file or when it cannot be read
    };

    DownloadPipeline(std::string base, std::string dir, ThreadManager::Receiver receiver);
    // A stopped update downloads nothing more: the jobs not started are
    // withdrawn and the one running is cancelled.
    ~DownloadPipeline();
    DownloadPipeline(const DownloadPipeline&) = delete;
    DownloadPipeline& operator=(const DownloadPipeline&) = delete;

    // Queues files from the first not yet queued on, in order, while the
    // bytes and files in flight stay within bounds (one is always let in).
    // False with the file's name when there is no worker to queue on.
    bool Fill(const std::vector<Record>& files, std::string& unqueued);
    // Queues the file again after a failed download or check.
    bool Queue(const Record& file);
    // Takes the ends that ended(name) reports and starts digesting the files
    // they left.
    void Collect(const std::function<bool(const std::string&)>& ended);
    // Once the file's download has ended and its file is digested; the file
    // is no longer in flight then.
    std::optional<Result> Take(const std::string& name);
    // The first queued file whose end has not come: the worker's current one.
    std::optional<std::string> Current() const;
    // Counts every file in flight as ended without a word from the worker:
    // the current transfer never reported its end, or the worker lost its
    // jobs (and the files behind a lost one are lost with it).
    void GiveUpAll();

  private:
    struct InFlight {
        std::string name;
        std::int64_t size = 0;
        bool ended = false;
        std::shared_ptr<Result> result;
        std::future<void> digested;  // invalid while not started or when there is no file
    };
    std::deque<InFlight>::iterator Find(const std::string& name);
    static bool NotEnded(const InFlight& file) { return !file.ended; }
    // The file's end has come: digest what it left, if anything.
    void End(InFlight& file);
    std::string PathOf(const std::string& name) const { return _dir + name; }

    std::string _base;
    std::string _dir;
    ThreadManager::Receiver _receiver;
    std::size_t _next = 0;         // the list's first file not queued yet
    std::deque<InFlight> _queued;  // in the order queued
    std::int64_t _queuedBytes = 0;
    std::size_t _turn = 0;
    // Two together digest faster than one transfer writes. Last, so
    // destroyed first: a digest still running ends before the rest goes.
    std::array<engine::BackgroundWorker, 2> _digesters;
};

}  // namespace client
