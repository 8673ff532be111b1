/*
 * Holds the verified downloads twice, as text in order of arrival and as a map for lookups, and
 * rewrites the file on a worker thread. Append and Forget change both copies, then WriteLater
 * leaves the whole text in the shared Writer, where one loop takes it, writes it and looks again
 * until nothing is pending. The Writer's lock guards only what the two threads share; the text and
 * the map have no lock, so callers must not overlap.
 */
#include "client/update/ResumeRecord.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "client/base/FileUtil.h"
#include "client/update/FileList.h"
#include "engine/assets/BackgroundWorker.h"
#include "engine/platform/AtomicFile.h"

namespace client {

bool ResumeRecord::Load(const std::string& path) {
    const auto text = FileUtil::GetDataFromFile(path);
    Parse(text ? std::string_view(*text) : std::string_view());
    return text.has_value();
}

void ResumeRecord::Parse(std::string_view text) {
    _text.clear();
    _entries.clear();
    std::size_t start = 0;
    // With start equal to the size, one more empty line is read, which Add drops: for "x\n" the
    // lines are "x" and "", then start is 3 and the loop ends.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        Add(text.substr(start, end - start));
        start = end + 1;
    }
}

void ResumeRecord::Add(std::string_view line) {
    const auto bar = line.find('|');
    if (bar == std::string_view::npos) return;
    const std::string name(line.substr(0, bar));
    const std::string md5(line.substr(bar + 1));
    if (!FileList::IsPlainName(name) || md5.size() != 32 ||
        md5.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return;
    }
    // A repeated name replaces its md5 here while the text keeps both lines; read back in order,
    // the later line wins again.
    _entries[name] = md5;
    _text += name + "|" + md5 + "\n";
}

namespace {

// Rewrites closer together than this are joined into one (a synced write
// costs a journal commit); Hurry ends the wait.
constexpr std::chrono::milliseconds kWriteGap{200};

}  // namespace

struct ResumeRecord::Writer {
    mutable std::mutex lock;
    mutable std::condition_variable ended;
    std::condition_variable hurried;
    std::optional<std::string> pending;  // the latest text, not yet begun
    bool busy = false;
    bool hurry = false;
    std::chrono::steady_clock::time_point lastWrite{};
    std::string error;
};

ResumeRecord::ResumeRecord() : _writer(std::make_shared<Writer>()) {}

// Defined here because the unique_ptr needs the complete BackgroundWorker to delete it, and the
// header only declares that class.
ResumeRecord::~ResumeRecord() = default;

void ResumeRecord::Append(const std::string& path, const std::string& name,
                          const std::string& md5) {
    Add(name + "|" + md5);
    WriteLater(path);
}

void ResumeRecord::Forget(const std::string& path, const std::string& name) {
    if (!_entries.contains(name)) return;
    std::string kept;
    for (std::size_t start = 0; start < _text.size();) {
        const auto end = _text.find('\n', start);
        const std::string_view line = std::string_view(_text).substr(start, end - start);
        // The bar belongs to the match: forgetting "a" must not drop the line "ab|...".
        if (!line.starts_with(name + "|")) kept.append(line).append("\n");
        start = end + 1;
    }
    _text = std::move(kept);
    _entries.erase(name);
    WriteLater(path);
}

void ResumeRecord::WriteLater(const std::string& path) {
    std::lock_guard guard(_writer->lock);
    // Each text is the full record, so replacing one not yet taken loses nothing: three appends
    // during one write lead to a single rewrite holding all three.
    _writer->pending = Text();
    if (_writer->busy) return;  // the write running takes it next
    _writer->busy = true;
    if (!_thread) _thread = std::make_unique<engine::BackgroundWorker>();
    _thread->Submit([writer = _writer, path] {
        for (;;) {
            std::string text;
            {
                std::unique_lock guard(writer->lock);
                // Only Hurry or the deadline ends this wait; a new pending text does not. With the
                // last write 50 ms ago it waits 150 ms more, with 350 ms it goes on at once.
                writer->hurried.wait_until(guard, writer->lastWrite + kWriteGap,
                                           [&] { return writer->hurry; });
                // Checked and cleared under one lock, so a text is either seen here or finds busy
                // false and submits a new loop. After a write the gap passes first, so busy stays
                // true that long unless hurried.
                if (!writer->pending) {
                    writer->busy = false;
                    writer->hurry = false;
                    writer->ended.notify_all();
                    return;
                }
                text = std::move(*writer->pending);
                writer->pending.reset();
            }
            // The file is written without the lock, so a slow sync does not hold up callers.
            std::string error;
            const bool written = engine::AtomicFile::Write(path, text, error);
            std::lock_guard guard(writer->lock);
            writer->lastWrite = std::chrono::steady_clock::now();
            if (!written && writer->error.empty()) writer->error = error;
        }
    });
}

void ResumeRecord::Hurry() {
    std::lock_guard guard(_writer->lock);
    if (!_writer->busy) return;
    // Stays set until the loop runs dry, so texts queued meanwhile also skip the gap.
    _writer->hurry = true;
    _writer->hurried.notify_all();
}

bool ResumeRecord::Settled(std::string& error) const {
    std::lock_guard guard(_writer->lock);
    // The error is given even while a write is running, and a later successful write does not
    // clear it.
    error = _writer->error;
    return !_writer->busy;
}

bool ResumeRecord::Wait(std::string& error) {
    Hurry();
    std::unique_lock guard(_writer->lock);
    _writer->ended.wait(guard, [&] { return !_writer->busy; });
    error = _writer->error;
    return error.empty();
}

bool ResumeRecord::Has(const std::string& name, const std::string& md5) const {
    const auto it = _entries.find(name);
    return it != _entries.end() && it->second == md5;
}

std::string ResumeRecord::Text() const {
    std::string text = _text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace client
