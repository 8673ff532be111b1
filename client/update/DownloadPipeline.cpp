#include "client/update/DownloadPipeline.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/platform/Md5.h"

namespace client {

namespace {

// Enough in flight to cover a slow frame on a fast network; little to throw
// away when the update stops.
constexpr std::int64_t kBytesInFlight = 64 << 20;
constexpr std::size_t kFilesInFlight = 256;

}  // namespace

DownloadPipeline::DownloadPipeline(std::string base, std::string dir,
                                   ThreadManager::Receiver receiver)
    : _base(std::move(base)), _dir(std::move(dir)), _receiver(std::move(receiver)) {}

DownloadPipeline::~DownloadPipeline() {
    ThreadManager* worker = ThreadManager::instance.get();
    if (!worker) return;
    bool started = false;
    for (const InFlight& file : _queued) {
        if (!file.ended && !worker->Withdraw(PathOf(file.name))) started = true;
    }
    if (started) worker->CancelDownload();
}

bool DownloadPipeline::Fill(const std::vector<Record>& files, std::string& unqueued) {
    while (_next < files.size()) {
        const Record& file = files[_next];
        const bool roomy = _queued.size() < kFilesInFlight && _queuedBytes < kBytesInFlight;
        if (!_queued.empty() && !roomy) return true;
        if (!Queue(file)) {
            unqueued = file.name;
            return false;
        }
        ++_next;
    }
    return true;
}

bool DownloadPipeline::Queue(const Record& file) {
    ThreadManager* worker = ThreadManager::instance.get();
    if (!worker) return false;
    std::error_code ignored;
    std::filesystem::remove(PathOf(file.name), ignored);
    _queued.push_back({file.name, file.size, false, std::make_shared<Result>(), {}});
    _queuedBytes += file.size;
    worker->AddEvent({NotifyConst::DOWNLOAD, {_base, PathOf(file.name)}}, _receiver);
    return true;
}

void DownloadPipeline::Collect(const std::function<bool(const std::string&)>& ended) {
    for (InFlight& file : _queued) {
        if (!file.ended && ended(file.name)) End(file);
    }
}

std::optional<DownloadPipeline::Result> DownloadPipeline::Take(const std::string& name) {
    const auto file = Find(name);
    if (file == _queued.end() || !file->ended) return std::nullopt;
    if (file->digested.valid()) {
        if (file->digested.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        file->digested.get();
    }
    Result result = *file->result;
    const std::string path = PathOf(file->name);
    _queuedBytes -= file->size;
    _queued.erase(file);
    // A job given up on may still be queued; run later, it would replace the
    // file just judged.
    if (ThreadManager* worker = ThreadManager::instance.get()) worker->Withdraw(path);
    return result;
}

std::optional<std::string> DownloadPipeline::Current() const {
    const auto current = std::find_if(_queued.begin(), _queued.end(), NotEnded);
    if (current == _queued.end()) return std::nullopt;
    return current->name;
}

void DownloadPipeline::GiveUpAll() {
    ThreadManager* worker = ThreadManager::instance.get();
    for (InFlight& file : _queued) {
        if (file.ended) continue;
        // It is queued again once judged: the old job must not run as well.
        if (worker) worker->Withdraw(PathOf(file.name));
        End(file);
    }
}

void DownloadPipeline::End(InFlight& file) {
    file.ended = true;
    const std::string path = PathOf(file.name);
    std::error_code code;
    if (!std::filesystem::exists(path, code)) return;
    file.result->exists = true;
    file.digested = _digesters[_turn++ % _digesters.size()].Submit(
        [path, result = file.result] { result->md5 = engine::Md5::OfFile(path); });
}

std::deque<DownloadPipeline::InFlight>::iterator DownloadPipeline::Find(const std::string& name) {
    return std::find_if(_queued.begin(), _queued.end(),
                        [&](const InFlight& f) { return f.name == name; });
}

}  // namespace client
