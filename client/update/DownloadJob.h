#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "client/update/FileList.h"

namespace engine {
class BackgroundWorker;
}  // namespace engine

namespace client {

// One download of one listed file, shared by the worker that runs it, the
// pipeline that judges it and the steps that record and copy it: from the
// list to the copy the file travels as this handle. A file downloaded again
// gets a new job, so a late word about the old transfer can never be taken
// for the new one.
class DownloadJob {
  public:
    // What the worker tells of the transfer, on the web client's threads.
    struct Notice {
        bool ended = false;      // the transfer is over, whatever its outcome
        double speed = 0;        // bytes per second since it started
        std::int64_t bytes = 0;  // received so far
    };
    using Receiver = std::function<void(DownloadJob&, const Notice&)>;

    // What the download left.
    struct Result {
        bool exists = false;
        std::optional<std::string> md5;  // absent without a file or when it cannot be read
    };

    // The file is fetched from urlPrefix + its name into path.
    DownloadJob(FileList::Record file, std::string urlPrefix, std::string path, Receiver receiver);

    const std::string& name() const { return _file.name; }
    std::int64_t size() const { return _file.size; }
    const std::string& expectedMd5() const { return _file.md5; }
    const std::string& urlPrefix() const { return _urlPrefix; }
    const std::string& path() const { return _path; }

    // Worker side: passes the notice to the receiver; an end is kept.
    void Notify(const Notice& notice);
    // Any thread: the worker has told the transfer's end.
    bool endReported() const { return _endReported.load(std::memory_order_acquire); }

    // Main thread, the pipeline's: the end has been taken (told or given up
    // on) and what the download left is being digested.
    bool ended() const { return _ended; }
    // Takes the end and starts digesting the file the download left, if any.
    void End(engine::BackgroundWorker& digester);
    // Once ended and digested.
    std::optional<Result> TakeResult();

    // Bytes of this transfer counted in the update's progress; kept by the
    // receiver under its own lock.
    std::int64_t counted = 0;
    bool settled = false;  // judged or dropped: later progress no longer counts

  private:
    const FileList::Record _file;
    const std::string _urlPrefix;
    const std::string _path;
    const Receiver _receiver;
    std::atomic<bool> _endReported = false;

    bool _ended = false;
    std::future<void> _digested;  // invalid when there is no file to digest
    // Filled by the digest off the main thread.
    std::shared_ptr<Result> _result = std::make_shared<Result>();
};

}  // namespace client
