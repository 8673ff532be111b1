#include "engine/net/TcpConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// The one I/O thread of the process.
class IoThread {
  public:
    static IoThread& Instance() {
        static IoThread io;
        return io;
    }
    asio::io_context& context() { return context_; }
    // stop makes run return without waiting for outstanding operations, and the thread must have
    // ended before the context it uses is destroyed.
    ~IoThread() {
        guard_.reset();
        context_.stop();
        thread_.join();
    }

  private:
    // Members are built in declaration order: the guard exists before the thread calls run, which
    // would otherwise return at once for lack of work.
    IoThread() : guard_(asio::make_work_guard(context_)), thread_([this] { context_.run(); }) {}
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::thread thread_;
};

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us.
void SetTimeoutOption(asio::ip::tcp::socket& socket, int option, int milliseconds) {
    timeval tv{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, option, &tv, sizeof tv);
}

}  // namespace

struct TcpConnection::Impl {
    explicit Impl(bool v6)
        : socket(IoThread::Instance().context()),
          writeTimer(IoThread::Instance().context()),
          readTimer(IoThread::Instance().context()) {
        asio::error_code ec;
        socket.open(v6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), ec);
    }
    struct PendingWrite {
        std::string bytes;
        std::function<void(Error, size_t)> done;
        size_t sentBefore = 0;  // written straight away by WriteAsync
    };

    // Under mutex, with nothing queued or in flight: the kernel takes what
    // it can at once, so a small frame costs no hand-over to the I/O thread.
    // Returns the bytes written.
    size_t WriteNow(const std::string& bytes) {
        asio::error_code ec;
        if (!socket.non_blocking()) socket.non_blocking(true, ec);
        if (ec) return 0;
        const size_t n = socket.write_some(asio::buffer(bytes), ec);
        return ec ? 0 : n;  // a real failure shows on the queued write
    }

    // Under mutex: sends everything queued as one gathered write.
    void StartWrites(std::shared_ptr<TcpConnection> self) {
        // The buffers below point into these strings. The handler shares the batch, which keeps
        // the bytes in place until the write has completed.
        auto batch = std::make_shared<std::vector<PendingWrite>>(
            std::make_move_iterator(writes.begin()), std::make_move_iterator(writes.end()));
        writes.clear();
        writing = true;
        std::vector<asio::const_buffer> buffers;
        buffers.reserve(batch->size());
        for (const auto& w : *batch) {
            buffers.push_back(asio::buffer(w.bytes));
            // Bytes handed to the socket leave the count, so the limit in WriteAsync applies to
            // what is still waiting.
            queuedBytes -= w.bytes.size();
        }
        asio::async_write(socket, buffers, [self, batch](const asio::error_code& error, size_t) {
            self->impl_->OnWritten(self, *batch, error);
        });
        // Non-blocking sockets ignore the send time-out option: a write that
        // stalls longer than it (a peer that stopped reading) ends the connection.
        if (sendTimeoutMs > 0) {
            writeTimer.expires_after(std::chrono::milliseconds(sendTimeoutMs));
            writeTimer.async_wait([self](const asio::error_code& error) {
                if (error) return;  // the write finished first
                std::lock_guard lock(self->impl_->mutex);
                self->impl_->Drop();
            });
        }
    }

    // Under mutex: the connection is unusable; pending writes fail.
    void Drop() {
        connected = false;
        asio::error_code ec;
        if (socket.is_open()) {
            socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
            socket.close(ec);
        }
    }

    void OnWritten(const std::shared_ptr<TcpConnection>& self, std::vector<PendingWrite>& batch,
                   const asio::error_code& error) {
        {
            std::lock_guard lock(mutex);
            writeTimer.cancel();
        }
        if (error) connected = false;
        for (auto& w : batch) {
            if (w.done)
                w.done(error ? Error(error.message()) : Error(),
                       error ? 0 : w.sentBefore + w.bytes.size());
        }
        std::lock_guard lock(mutex);
        if (writes.empty()) {
            writing = false;
            return;
        }
        StartWrites(self);
    }

    asio::ip::tcp::socket socket;
    std::vector<char> readBuffer;
    std::atomic<bool> connected{false};
    std::mutex mutex;                 // socket calls from the main thread and the I/O thread
    std::deque<PendingWrite> writes;  // waiting for the write in flight
    size_t queuedBytes = 0;           // bytes in writes
    bool writing = false;
    bool directPending = false;  // a write of WriteNow whose completion is not yet run
    int sendTimeoutMs = 0;
    int readIdleMs = 0;
    asio::steady_timer writeTimer;
    asio::steady_timer readTimer;
    // Bumped by every arm and disarm: a timer that fired while the read's
    // data was arriving may already be queued, and a cancel cannot recall it.
    std::uint64_t readGeneration = 0;

    // Under mutex, when a read starts.
    void ArmReadTimer(const std::shared_ptr<TcpConnection>& self) {
        ++readGeneration;
        if (readIdleMs <= 0) return;
        readTimer.expires_after(std::chrono::milliseconds(readIdleMs));
        readTimer.async_wait([self, generation = readGeneration](const asio::error_code& error) {
            if (error) return;  // the read finished first
            std::lock_guard lock(self->impl_->mutex);
            if (generation != self->impl_->readGeneration) return;
            self->impl_->Drop();
        });
    }
    void DisarmReadTimer() {
        std::lock_guard lock(mutex);
        ++readGeneration;
        readTimer.cancel();
    }
};

void TcpConnection::Resolve(const std::string& host, int port, Resolved done) {
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(IoThread::Instance().context());
    resolver->async_resolve(
        host, std::to_string(port),
        [resolver, host, done = std::move(done)](
            const asio::error_code& ec, const asio::ip::tcp::resolver::results_type& results) {
            std::vector<Address> out;
            if (ec) {
                done(out, ec.message());
                return;
            }
            for (const auto& entry : results) {
                auto ep = entry.endpoint();
                out.push_back({ep.address().to_string(), ep.port(), ep.address().is_v6()});
            }
            if (out.empty()) {
                done(out, "no address for " + host);
                return;
            }
            done(std::move(out), Error());
        });
}

// The constructor is private, which rules out make_shared. The object must be owned by a
// shared_ptr because the asynchronous methods call shared_from_this.
std::shared_ptr<TcpConnection> TcpConnection::Create(bool v6) {
    return std::shared_ptr<TcpConnection>(new TcpConnection(v6));
}

TcpConnection::TcpConnection(bool v6) : impl_(std::make_unique<Impl>(v6)) {}

TcpConnection::~TcpConnection() {
    Close();
}

// Also sets the limit for the write timer, which StartWrites reads per batch: a new value applies
// from the next batch on, and 0 starts no timer.
void TcpConnection::SetSendTimeout(int ms) {
    std::lock_guard lock(impl_->mutex);
    impl_->sendTimeoutMs = ms;
    SetTimeoutOption(impl_->socket, SO_SNDTIMEO, ms);
}

void TcpConnection::SetNoDelay(bool on) {
    std::lock_guard lock(impl_->mutex);
    asio::error_code ec;
    impl_->socket.set_option(asio::ip::tcp::no_delay(on), ec);
}

void TcpConnection::SetKeepAlive(bool on) {
    std::lock_guard lock(impl_->mutex);
    asio::error_code ec;
    impl_->socket.set_option(asio::socket_base::keep_alive(on), ec);
    if (!on || ec) return;
    // The system default waits two hours before the first probe; a game
    // client wants to know within about a minute.
    const int fd = impl_->socket.native_handle();
    const int idle = 30, interval = 10, count = 3;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

void TcpConnection::SetReadIdleLimit(int milliseconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->readIdleMs = milliseconds;
}

void TcpConnection::ConnectAsync(const Address& address, std::function<void(Error)> done) {
    asio::error_code ec;
    auto ip = asio::ip::make_address(address.ip, ec);
    if (ec) {
        // Posted rather than called, so a malformed address is also reported on the I/O thread and
        // not inside this call.
        asio::post(IoThread::Instance().context(), [done, msg = ec.message()] { done(msg); });
        return;
    }
    auto self = shared_from_this();
    std::lock_guard lock(impl_->mutex);
    impl_->socket.async_connect(asio::ip::tcp::endpoint(ip, address.port),
                                [self, done](const asio::error_code& error) {
                                    // Set before done runs, so the handler already sees
                                    // connected() as true.
                                    if (!error) self->impl_->connected = true;
                                    done(error ? Error(error.message()) : Error());
                                });
}

void TcpConnection::ReadAsync(size_t maxBytes, std::function<void(Error, std::string_view)> done) {
    auto self = shared_from_this();
    std::lock_guard lock(impl_->mutex);
    impl_->readBuffer.resize(maxBytes);
    impl_->ArmReadTimer(self);
    impl_->socket.async_read_some(
        asio::buffer(impl_->readBuffer), [self, done](const asio::error_code& error, size_t n) {
            self->impl_->DisarmReadTimer();
            if (error) self->impl_->connected = false;
            if (error == asio::error::eof) {
                done(Error(), std::string_view());
                return;
            }
            if (error) {
                done(error.message(), std::string_view());
                return;
            }
            done(Error(), std::string_view(self->impl_->readBuffer.data(), n));
        });
}

void TcpConnection::ReadAsync(std::span<char> target, std::function<void(Error, size_t)> done) {
    auto self = shared_from_this();
    std::lock_guard lock(impl_->mutex);
    impl_->ArmReadTimer(self);
    impl_->socket.async_read_some(asio::buffer(target.data(), target.size()),
                                  [self, done](const asio::error_code& error, size_t n) {
                                      self->impl_->DisarmReadTimer();
                                      if (error) self->impl_->connected = false;
                                      if (error == asio::error::eof) {
                                          done(Error(), 0);
                                          return;
                                      }
                                      done(error ? Error(error.message()) : Error(), error ? 0 : n);
                                  });
}

void TcpConnection::WriteAsync(std::string bytes, std::function<void(Error, size_t)> done) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->queuedBytes + bytes.size() > kMaxQueuedBytes) {
        // A peer that reads nothing must not make us buffer without end.
        impl_->Drop();
        asio::post(IoThread::Instance().context(), [done] {
            if (done) done(Error("send queue full"), 0);
        });
        return;
    }
    size_t sent = 0;
    if (!impl_->writing && !impl_->directPending && impl_->connected) {
        sent = impl_->WriteNow(bytes);
        if (sent == bytes.size()) {
            // Completion handlers run on the I/O thread, as for queued writes.
            // Writes that come meanwhile (a burst) wait for it and then go
            // out together in one gathered write.
            impl_->directPending = true;
            auto self = shared_from_this();
            asio::post(IoThread::Instance().context(), [self, done, sent] {
                if (done) done(Error(), sent);
                std::lock_guard lock(self->impl_->mutex);
                self->impl_->directPending = false;
                if (!self->impl_->writing && !self->impl_->writes.empty())
                    self->impl_->StartWrites(self);
            });
            return;
        }
        bytes.erase(0, sent);
    }
    impl_->queuedBytes += bytes.size();
    impl_->writes.push_back({std::move(bytes), std::move(done), sent});
    if (!impl_->writing && !impl_->directPending) impl_->StartWrites(shared_from_this());
}

bool TcpConnection::connected() const {
    return impl_->connected.load();
}

// May be called repeatedly: the socket is shut down and closed just once. Operations still
// outstanding complete with an error, so their handlers run after this call. The shutdown error is
// ignored because the socket may not be connected.
void TcpConnection::Close() {
    std::lock_guard lock(impl_->mutex);
    impl_->connected = false;
    asio::error_code ec;
    if (impl_->socket.is_open()) {
        impl_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        impl_->socket.close(ec);
    }
}

}  // namespace engine
