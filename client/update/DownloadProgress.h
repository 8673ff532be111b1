#pragma once

#include <cstdint>
#include <mutex>

#include "client/update/DownloadJob.h"

namespace client {

// What the transfer threads report of an update's downloads, read by the
// main thread each frame.
struct DownloadProgress {
    mutable std::mutex lock;
    std::int64_t _downloadedSize = 0;
    std::int64_t _downloadCurrSize = 0;
    double _currSpeed = 0;
    std::uint64_t noticeCount = 0;  // notices about any download
    // Bytes received of the jobs downloaded but not yet judged: the worker
    // runs ahead of the judging, so these count as well as the one running.
    std::int64_t receivedInFlight = 0;

    void Receive(DownloadJob& job, const DownloadJob::Notice& notice) {
        std::lock_guard guard(lock);
        ++noticeCount;
        if (notice.ended) return;
        _currSpeed = notice.speed;
        if (job.settled) return;
        receivedInFlight += notice.bytes - job.counted;
        job.counted = notice.bytes;
        _downloadCurrSize = _downloadedSize + receivedInFlight;
    }
    // The job is judged: its bytes count as downloaded when verified, and
    // its transfer no longer counts either way.
    void Settle(DownloadJob& job, std::int64_t verifiedBytes) {
        std::lock_guard guard(lock);
        _downloadedSize += verifiedBytes;
        receivedInFlight -= job.counted;
        job.counted = 0;
        job.settled = true;
        _downloadCurrSize = _downloadedSize + receivedInFlight;
    }
    std::uint64_t Notices() const {
        std::lock_guard guard(lock);
        return noticeCount;
    }
};

}  // namespace client
