#include "client/update/DownloadJob.h"

#include <chrono>
#include <filesystem>

#include "engine/assets/BackgroundWorker.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Md5.h"

namespace client {

DownloadJob::DownloadJob(FileList::Record file, std::string urlPrefix, std::string path,
                         Receiver receiver)
    : _file(std::move(file)),
      _urlPrefix(std::move(urlPrefix)),
      _path(std::move(path)),
      _receiver(std::move(receiver)) {}

void DownloadJob::Notify(const Notice& notice) {
    if (_receiver) _receiver(*this, notice);
    // After the receiver: whoever sees the end sees what the receiver made of it.
    if (notice.ended) _endReported.store(true, std::memory_order_release);
}

void DownloadJob::End(engine::BackgroundWorker& digester) {
    _ended = true;
    std::error_code code;
    if (!std::filesystem::exists(_path, code)) return;
    _result->exists = true;
    _digested = digester.Submit([path = _path, result = _result] {
        result->md5 = engine::Md5::OfFile(path);
        // On its way to the disk while the next ones arrive: the sync before
        // the new version then has little left to wait for.
        engine::AtomicFile::StartSync(path);
    });
}

std::optional<DownloadJob::Result> DownloadJob::TakeResult() {
    if (!_ended) return std::nullopt;
    if (_digested.valid()) {
        if (_digested.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        _digested.get();
    }
    return *_result;
}

}  // namespace client
