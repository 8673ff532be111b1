#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TCP connection driven by the process's I/O thread. Completion handlers
// run on that thread, never on the main thread.
class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
  public:
    struct Address {
        std::string ip;
        int port = 0;
        bool v6 = false;
    };
    using Error = std::optional<std::string>;

    // Name resolution on the I/O thread; done runs there with the addresses,
    // or with none and the reason.
    using Resolved = std::function<void(std::vector<Address>, Error)>;
    static void Resolve(const std::string& host, int port, Resolved done);
    static std::shared_ptr<TcpConnection> Create(bool v6);
    ~TcpConnection();

    // Socket options. The send time-out also bounds a stalled asynchronous
    // write; reads are bounded by the idle limit (a socket receive time-out
    // would not touch asynchronous reads).
    void SetSendTimeout(int milliseconds);
    void SetNoDelay(bool on);
    // TCP keep-alive probes: a peer gone without a word ends reads with an error.
    void SetKeepAlive(bool on);
    // A read that receives nothing for this long ends the connection and fails;
    // 0 is no limit.
    void SetReadIdleLimit(int milliseconds);

    void ConnectAsync(const Address& address, std::function<void(Error)> done);
    // One read of up to maxBytes; an orderly close by the peer reports 0 bytes.
    void ReadAsync(size_t maxBytes, std::function<void(Error, std::string_view)> done);
    // One read into the caller's buffer, which must stay alive until done runs.
    void ReadAsync(std::span<char> target, std::function<void(Error, size_t)> done);
    // Writes go out whole and in the order given, one after the other: bytes of
    // two writes never interleave, however many are started at once.
    // Writes go out in order. More than kMaxQueuedBytes waiting, or a write
    // stalled past the send time-out, ends the connection (connected() false).
    void WriteAsync(std::string bytes, std::function<void(Error, size_t)> done);
    static constexpr size_t kMaxQueuedBytes = 64u << 20;

    // True from a completed connect until Close, a failed read or write, or the
    // peer's close seen by a read.
    bool connected() const;
    void Close();

  private:
    struct Impl;
    explicit TcpConnection(bool v6);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
