/*
 * Serves a directory over HTTP on loopback and spoils chosen answers on request. A GET goes
 * through Serve, which takes the path's fault, logs the request, stalls if told to, and then
 * answers with an error, a damaged body, a throttled body or the plain file. Faults arrive in the
 * constructor or through POST /_faults while requests run, so they sit behind a mutex, with a
 * condition variable that wakes waiting requests. Listen runs the server on a thread of its own,
 * which Stop wakes, ends and joins.
 */
#include "ContentNetwork.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace devserver {

namespace {

constexpr int kMaxStallMs = 30'000;

// A request path maps into the root only through plain segments.
std::optional<std::filesystem::path> FileOf(const std::filesystem::path& root,
                                            const std::string& path) {
    // Empty segments are skipped, so the leading slash of a request path adds nothing and "/a//b"
    // names root/a/b.
    std::filesystem::path file = root;
    std::stringstream segments(path);
    for (std::string segment; std::getline(segments, segment, '/');) {
        if (segment.empty()) continue;
        if (segment == "." || segment == ".." || segment.find('\\') != std::string::npos) {
            return std::nullopt;
        }
        file /= segment;
    }
    // The error_code overload reports a missing file as false instead of throwing. Directories are
    // not regular files either, so both end as a 404 in Serve.
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) return std::nullopt;
    return file;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names of what the fault does to this request.
nlohmann::json FaultNames(const Fault& fault) {
    // Works on the copy made by Take, which carries at most one of the three counted faults;
    // "stall" and "404" can stand beside it.
    nlohmann::json names = nlohmann::json::array();
    if (fault.stallMs > 0) names.push_back("stall");
    if (fault.notFound) names.push_back("404");
    if (fault.failTimes > 0) names.push_back("fail");
    if (fault.closeMidBody > 0) names.push_back("closeMidBody");
    if (fault.corruptTimes > 0) names.push_back("corrupt");
    return names;
}

}  // namespace

RequestLog::RequestLog(const std::string& path) : out_(path, std::ios::binary | std::ios::app) {}

void RequestLog::Write(const nlohmann::json& line) {
    // Requests run on several threads and networks may share one log, so the lock keeps each line
    // whole.
    std::lock_guard lock(mutex_);
    // Paths are the client's bytes, not always UTF-8.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out_.flush();
}

// j must be an object, since value() throws on other types. Absent keys keep the harmless
// defaults, and stallMs is clamped: -5 becomes 0, 45000 becomes 30000.
Fault Fault::FromJson(const nlohmann::json& j) {
    Fault f;
    f.failTimes = j.value("fail", 0);
    f.notFound = j.value("404", false);
    f.stallMs = std::clamp(j.value("stallMs", 0), 0, kMaxStallMs);
    f.closeMidBody = j.value("closeMidBody", 0);
    f.corruptTimes = j.value("corrupt", 0);
    return f;
}

// The mutex guards faults, generation and stopping. root, prefix, log and index are set in the
// constructor and only read afterwards, so they need no lock.
struct ContentNetwork::Impl {
    std::filesystem::path root;
    std::string prefix;
    httplib::Server server;
    std::thread thread;
    std::shared_ptr<RequestLog> log;
    int index = 0;
    std::mutex mutex;
    std::map<std::string, Fault> faults;
    // Wakes stalled requests: new faults (a test moving on) or the end.
    std::condition_variable changed;
    std::uint64_t generation = 0;
    bool stopping = false;
    std::size_t bytesPerSecond = 0;

    void SetFaults(const nlohmann::json& all) {
        {
            std::lock_guard lock(mutex);
            // A named path has its whole fault replaced, remaining counts included; paths not
            // named keep theirs.
            for (const auto& [path, fault] : all.items()) faults[path] = Fault::FromJson(fault);
            ++generation;
        }
        changed.notify_all();
    }
    void WakeForStop() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that a waiter cannot test the flag, miss the change and then
            // sleep through the notification.
            stopping = true;
        }
        changed.notify_all();
    }
    // Ends early once faults were set after the request took its own (seen),
    // even when that happened before the stall began.
    void Stall(int ms, std::uint64_t seen) {
        // The wait releases the mutex, so other requests and SetFaults go on meanwhile. If a
        // request took its fault at generation 3 and SetFaults has since made it 4, the condition
        // already holds and there is no wait.
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(ms),
                         [&] { return stopping || generation != seen; });
    }
    void Record(const httplib::Request& req, const Fault& fault) {
        if (!log) return;
        nlohmann::json line = {{"network", index}, {"path", req.path}};
        if (req.has_header("Range")) line["range"] = req.get_header_value("Range");
        if (auto names = FaultNames(fault); !names.empty()) line["fault"] = std::move(names);
        log->Write(line);
    }
    // The fault to apply to this request, with its counts taken, and the
    // generation of the faults it came from.
    Fault Take(const std::string& path, std::uint64_t& seen) {
        // One lock covers both reads, so seen belongs to the very faults the copy is made from.
        std::lock_guard lock(mutex);
        seen = generation;
        const auto it = faults.find(path);
        if (it == faults.end()) return {};
        Fault& left = it->second;
        Fault now;
        now.notFound = left.notFound;
        now.stallMs = left.stallMs;
        // One request uses up one count at most, and the copy gets the value before the decrement,
        // so a last count of 1 still acts. With fail 2 and corrupt 1, the first two requests get
        // 503, the third a corrupted body and the fourth a good one.
        if (left.failTimes > 0) {
            now.failTimes = left.failTimes--;
        } else if (left.closeMidBody > 0) {
            now.closeMidBody = left.closeMidBody--;
        } else if (left.corruptTimes > 0) {
            now.corruptTimes = left.corruptTimes--;
        }
        return now;
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::uint64_t seen = 0;
        const Fault fault = Take(req.path, seen);
        Record(req, fault);
        if (fault.stallMs > 0) Stall(fault.stallMs, seen);
        if (fault.notFound) {
            res.status = 404;
            return;
        }
        if (fault.failTimes > 0) {
            res.status = 503;
            res.set_content("injected failure", "text/plain");
            return;
        }
        // The prefix must end at a segment boundary: "/v1" admits "/v1" and "/v1/a" but not
        // "/v10/a". It has to be given without a trailing slash, because the character after it is
        // compared with one.
        const bool underPrefix =
            req.path.starts_with(prefix) &&
            (prefix.empty() || req.path.size() == prefix.size() || req.path[prefix.size()] == '/');
        const auto file = underPrefix ? FileOf(root, req.path.substr(prefix.size())) : std::nullopt;
        if (!file) {
            res.status = 404;
            return;
        }
        std::string body = ReadAll(*file);
        // Inverts bytes at even steps and leaves the length alone, so only the content gives the
        // damage away. A body of 80 bytes changes at 0, 10, ... 70; one shorter than 16 changes in
        // every byte.
        if (fault.corruptTimes > 0) {
            for (std::size_t i = 0; i < body.size();
                 i += std::max<std::size_t>(1, body.size() / 8)) {
                body[i] = char(~body[i]);
            }
        }
        if (fault.closeMidBody > 0) {
            const std::size_t total = body.size();
            // The provider runs after Serve has returned, so the lambda must share ownership of
            // the body.
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(
                total, "application/octet-stream",
                [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The full size is announced, but for 1000 bytes the first call writes 500 and
                    // the next, at offset 500, returns false.
                    const std::size_t half = shared->size() / 2;
                    if (offset < half) {
                        sink.write(shared->data() + offset, half - offset);
                        return true;
                    }
                    return false;  // the connection closes short
                });
            return;
        }
        if (bytesPerSecond > 0) {
            ServeThrottled(std::move(body), res);
            return;
        }
        res.set_content(std::move(body), "application/octet-stream");
    }
    // Sends a chunk, then pauses for the time it should take: at 65536 bytes per second, 16 KiB is
    // followed by 250 ms. The rate must not be 0, as it is a divisor; Serve checks that first.
    void ServeThrottled(std::string body, httplib::Response& res) {
        constexpr std::size_t kChunk = 16 * 1024;
        const std::size_t total = body.size();
        const auto pause = std::chrono::microseconds(kChunk * 1'000'000 / bytesPerSecond);
        auto shared = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(
            total, "application/octet-stream",
            [this, shared, pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                const std::size_t n = std::min({kChunk, length, shared->size() - offset});
                sink.write(shared->data() + offset, n);
                std::unique_lock lock(mutex);
                // Waiting on the condition instead of sleeping lets Stop cut the pause short. New
                // faults also notify, but the predicate ignores them, so they do not speed up the
                // transfer.
                changed.wait_for(lock, pause, [&] { return stopping; });
                return !stopping;
            });
    }
};

// Request threads read this field without a lock, so set it before Listen.
void ContentNetwork::SetBytesPerSecond(std::size_t rate) {
    impl_->bytesPerSecond = rate;
}

ContentNetwork::ContentNetwork(std::string root, std::string prefix, const nlohmann::json& faults,
                               std::shared_ptr<RequestLog> log, int index)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->prefix = std::move(prefix);
    impl_->log = std::move(log);
    impl_->index = index;
    if (faults.is_object()) impl_->SetFaults(faults);
    auto& s = impl_->server;
    // As content networks do: a body shorter than a segment goes out at once
    // instead of waiting for the client's delayed acknowledgement of the
    // headers (40 ms for every small file but the first on a connection).
    s.set_tcp_nodelay(true);
    // Connections stay open for the client's next file, but an idle one must
    // not hold up Stop for long.
    s.set_keep_alive_timeout(1);
    s.Post("/_faults", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, malformed JSON gives a discarded value, which is not an
        // object and so gets the 400 as well.
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object()) {
            res.status = 400;
            return;
        }
        impl_->SetFaults(body);
        res.set_content("ok", "text/plain");
    });
    s.Get(".*",
          [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); });
}

ContentNetwork::~ContentNetwork() {
    Stop();
}

// Binding happens on the caller's thread, so the port is known before the server thread starts.
// The loop then waits until the server runs, so that a Stop right afterwards has a running server
// to end.
int ContentNetwork::Listen() {
    const int port = impl_->server.bind_to_any_port("127.0.0.1");
    if (port < 0) return -1;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

// Stalled and throttled requests are woken first, because the join waits for handlers to finish
// and a stall can last 30 seconds. A second call, such as the destructor's, finds nothing left to
// join.
void ContentNetwork::Stop() {
    impl_->WakeForStop();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace devserver
