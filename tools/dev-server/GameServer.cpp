/*
 * Plays a scripted game server on loopback TCP, with one thread accepting and one blocking thread
 * per connection. Serve cuts the incoming bytes into frames, logs them and hands each to Answer,
 * which looks up a rule by message id and replies, holds the reply back or asks for the connection
 * to close. The script is read by all these threads without a lock, so it must not change after
 * Listen; the sid and cid counters are atomics shared by the connections. Stop is final: it ends
 * the accept thread first, then the connections.
 */
#include "GameServer.h"

#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <list>
#include <mutex>
#include <thread>

#include "Frame.h"

namespace devserver {

namespace {

using asio::ip::tcp;
using nlohmann::json;

// An exact id wins wherever it stands in the list; otherwise the first wildcard is used, and a
// rule without an "id" counts as one. The pointer returned refers into the script itself.
const json* FindRule(const json& script, int32_t id) {
    if (!script.contains("rules")) return nullptr;
    const json* wildcard = nullptr;
    for (const auto& rule : script["rules"]) {
        const auto& key = rule.value("id", json("*"));
        if (key.is_number_integer() && key.get<int32_t>() == id) return &rule;
        if (key.is_string() && key.get<std::string>() == "*" && !wildcard) wildcard = &rule;
    }
    return wildcard;
}

}  // namespace

struct GameServer::Impl {
    json script;
    std::ofstream log;
    std::mutex logMutex;
    asio::io_context context;
    // Declared after the context it uses, so that it is destroyed before it.
    tcp::acceptor acceptor{context};
    std::thread acceptThread;
    std::mutex connectionsMutex;
    // Entries stay after their connection has closed, so that Stop can join each thread.
    std::list<std::pair<std::shared_ptr<tcp::socket>, std::thread>> connections;
    std::atomic<int32_t> nextSid{1};
    std::atomic<int32_t> lastCid{0};  // highest cid of the frames answered, over all connections
    std::atomic<int> nextConnection{1};
    std::atomic<bool> stopping{false};

    // Without a log path the stream was never opened and the lines go nowhere.
    void Log(const json& line) {
        std::lock_guard lock(logMutex);
        log << line.dump() << "\n" << std::flush;
    }

    // Writes one reply batch the way the rule asks: whole, split in chunks, after a delay.
    static void Send(tcp::socket& s, const std::string& bytes, const json& rule) {
        // Write errors are dropped here, since an exception would escape the connection's thread
        // and end the process. A lost peer shows up at Serve's next read.
        asio::error_code ec;
        int delay = rule.value("delayMs", 0);
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        size_t split = rule.value("split", 0);
        if (split == 0) {
            asio::write(s, asio::buffer(bytes), ec);
            return;
        }
        // With split 4, 10 bytes go out as 4, 4 and 2, with a pause after each.
        for (size_t at = 0; at < bytes.size(); at += split) {
            asio::write(s, asio::buffer(bytes.data() + at, std::min(split, bytes.size() - at)), ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(rule.value("splitDelayMs", 5)));
        }
    }

    void Serve(std::shared_ptr<tcp::socket> s) {
        int connection = nextConnection++;
        Log({{"event", "connect"}, {"conn", connection}});
        // Without this the system could hold small writes back and join them, undoing the "split"
        // of a rule.
        s->set_option(tcp::no_delay(true));
        if (script.contains("onConnect")) {
            std::string out;
            for (const auto& f : script["onConnect"]) {
                out += Encode(f.value("id", 0), 0, nextSid++, f.value("body", ""));
            }
            Send(*s, out, json::object());
        }
        std::string buffer;
        std::string pending;  // coalesced replies not yet written
        int pendingFrames = 0;
        int received = 0;
        char chunk[8192];
        for (;;) {
            asio::error_code ec;
            size_t n = s->read_some(asio::buffer(chunk), ec);
            // A peer that closes and the shutdown done by Stop both arrive here as an error.
            if (ec) break;
            buffer.append(chunk, n);
            size_t at = 0;
            bool close = false;
            // One read may hold several frames or part of one. With 50 bytes holding two frames of
            // 20, at reaches 40 and the last 10 bytes wait in the buffer for the next read.
            while (buffer.size() - at >= kHeaderSize) {
                int32_t length = GetInt(buffer, at);
                // Must come before the length is used: below 16, a negative one included, the body
                // size would be negative and at could fail to advance.
                if (length < int32_t(kHeaderSize)) {
                    Log({{"event", "bad-length"}, {"conn", connection}, {"length", length}});
                    close = true;
                    break;
                }
                if (buffer.size() - at < size_t(length)) break;
                Frame f{length, GetInt(buffer, at + 4), GetInt(buffer, at + 8),
                        GetInt(buffer, at + 12),
                        buffer.substr(at + kHeaderSize, length - kHeaderSize)};
                at += length;
                ++received;
                Log({{"event", "frame"},
                     {"conn", connection},
                     {"id", f.id},
                     {"cid", f.cid},
                     {"sid", f.sid},
                     {"len", f.body.size()}});
                close = Answer(*s, f, pending, pendingFrames);
                const int limit = CloseAfter(connection);
                // Can only add a reason to close; a close asked for by Answer stands. Ignored
                // frames count too.
                if (limit > 0 && received >= limit) close = true;
                if (close) break;
            }
            buffer.erase(0, at);
            if (close) break;
        }
        // Replies still waiting for their coalesce count are sent before closing, without delay or
        // split, as the empty rule has neither.
        if (!pending.empty()) Send(*s, pending, json::object());
        asio::error_code ec;
        s->shutdown(tcp::socket::shutdown_both, ec);
        s->close(ec);
        Log({{"event", "close"}, {"conn", connection}});
    }

    // "closeAfter": N closes every connection after its N-th frame; an object
    // {"1": N, ...} does so only for the connections it names (counted from 1).
    int CloseAfter(int connection) const {
        if (!script.contains("closeAfter")) return 0;
        const json& rule = script["closeAfter"];
        if (rule.is_number_integer()) return rule.get<int>();
        return rule.value(std::to_string(connection), 0);
    }

    // "count" frames under "reply" (or the same id) as fast as the socket
    // takes them; each body is its number in decimal, padded with '.' to
    // "size" bytes, so the client can check that none is lost or reordered.
    void Flood(tcp::socket& s, const json& rule, int32_t sameId) {
        const int count = rule.value("count", 1000);
        const size_t size = rule.value("size", size_t(0));
        const int32_t id = rule.value("reply", sameId);
        std::string batch;
        for (int i = 0; i < count; ++i) {
            std::string body = std::to_string(i);
            if (body.size() < size) body.append(size - body.size(), '.');
            batch += Encode(id, 0, nextSid++, body);
            // Frames are gathered to at least 64 KiB per write, and the last one forces out the
            // rest. With size 1000 a frame takes 1016 bytes, so 65 frames fill a batch, and 1000
            // frames make 15 such batches and one of 25.
            if (batch.size() < 64 * 1024 && i + 1 < count) continue;
            asio::error_code ec;
            asio::write(s, asio::buffer(batch), ec);
            if (ec) return;
            batch.clear();
        }
    }

    // True when the connection is to be closed.
    bool Answer(tcp::socket& s, const Frame& f, std::string& pending, int& pendingFrames) {
        // Stands in when neither an exact rule nor a wildcard matches.
        static const json echo = {{"action", "echo"}};
        const json* found = FindRule(script, f.id);
        const json& rule = found ? *found : echo;
        std::string action = rule.value("action", "echo");
        std::string out;
        if (action != "reportCid") {
            int32_t seen = lastCid.load();
            // Raises lastCid to f.cid unless it is already as high. A failed exchange reloads
            // seen: with cid 7 and seen 5, if another connection stores 9 first, seen becomes 9
            // and the loop ends without lowering it.
            while (f.cid > seen && !lastCid.compare_exchange_weak(seen, f.cid)) {
            }
        }
        if (action == "reportCid") {
            // Tells the client which of its numbered messages arrived, as a re-login answer does.
            out = Encode(rule.value("reply", f.id), 0, nextSid++, std::to_string(lastCid.load()));
        } else if (action == "echo") {
            out = Encode(f.id, 0, nextSid++, f.body);
        } else if (action == "ack") {
            for (const auto& r : rule.value("replies", json::array())) {
                out += Encode(r.value("id", f.id), 0, nextSid++, r.value("body", ""));
            }
        } else if (action == "close") {
            // Replies held in pending still go out, because Serve sends them on its way to
            // closing.
            return true;
        } else if (action == "badLength") {
            std::string bad;
            // The default of 8 is less than the header's own size. The 12 zero bytes fill the
            // header up to 16, so only the length is wrong.
            PutInt(bad, rule.value("length", 8));
            bad.append(12, '\0');
            Send(s, bad, rule);
            return false;
        } else if (action == "garbage") {
            Send(s, std::string(rule.value("bytes", 20), '\x7f'), rule);
            return false;
        } else if (action == "ignore") {
            return false;
        } else if (action == "flood") {
            Flood(s, rule, f.id);
            return false;
        }
        int coalesce = rule.value("coalesce", 0);
        // With coalesce 3 the first two replies only join pending; the third sends all of them in
        // one batch, under its own rule's delay and split. The swap leaves that third reply in
        // pending, so without the clear it would be sent twice.
        if (coalesce > 1) {
            pending += out;
            if (++pendingFrames < coalesce) return false;
            out.swap(pending);
            pending.clear();
            pendingFrames = 0;
        }
        // A reply cut short by a connection that goes down mid-frame.
        const size_t truncate = rule.value("truncate", size_t(0));
        // Returning true makes Serve close after the partial reply. A truncate at or above the
        // reply's size cuts nothing.
        if (truncate > 0 && truncate < out.size()) {
            Send(s, out.substr(0, truncate), rule);
            return true;
        }
        if (!out.empty()) Send(s, out, rule);
        return false;
    }
};

GameServer::GameServer(json script, std::string logPath) : impl_(std::make_unique<Impl>()) {
    impl_->script = std::move(script);
    if (!logPath.empty()) impl_->log.open(logPath, std::ios::app);
}

GameServer::~GameServer() {
    Stop();
}

// Port 0 lets the system choose a free one, which is why the port returned is read back from the
// socket. The calls here take no error code, so a port in use throws.
int GameServer::Listen(int port) {
    auto& a = impl_->acceptor;
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
    a.open(ep.protocol());
    a.set_option(tcp::acceptor::reuse_address(true));
    a.bind(ep);
    a.listen();
    impl_->acceptThread = std::thread([this] {
        for (;;) {
            auto s = std::make_shared<tcp::socket>(impl_->context);
            asio::error_code ec;
            impl_->acceptor.accept(*s, ec);
            if (ec || impl_->stopping) break;
            // Held until socket and thread are stored together, so Stop never sees one without the
            // other.
            std::lock_guard lock(impl_->connectionsMutex);
            impl_->connections.emplace_back(s, std::thread([this, s] { impl_->Serve(s); }));
        }
    });
    return a.local_endpoint().port();
}

void GameServer::Stop() {
    // Lets the destructor follow an explicit Stop without doing the work twice.
    if (impl_->stopping.exchange(true)) return;
    asio::error_code ec;
    // Closing alone does not wake a blocked accept on Linux; shutting the socket down does.
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
    // Once this thread has ended no connection can be added, so the loop below sees them all.
    if (impl_->acceptThread.joinable()) impl_->acceptThread.join();
    impl_->acceptor.close(ec);
    std::lock_guard lock(impl_->connectionsMutex);
    for (auto& [s, t] : impl_->connections) {
        // Wakes a thread blocked in read_some, so the join can finish. Serve never takes
        // connectionsMutex, so joining while holding it cannot deadlock.
        s->shutdown(tcp::socket::shutdown_both, ec);
        if (t.joinable()) t.join();
    }
}

}  // namespace devserver
