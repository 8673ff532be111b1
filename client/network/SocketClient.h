#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/network/NetworkEvents.h"
#include "engine/net/TcpConnection.h"

namespace engine {
class Player;
}  // namespace engine

namespace client {

// Reads big-endian values from received bytes, from the position on.
struct StreamReader {
    std::string_view bytes;
    std::size_t position = 0;
    std::size_t remaining() const { return bytes.size() - position; }
};

// The one TCP connection to the game server. Frames: a 16-byte header of
// big-endian int32 (length of the whole frame, message id, cid, sid) and the
// body. Completion handlers run on the I/O thread; they hand complete frames
// to the network manager's event queue and touch nothing else of the
// manager but the two atomic values they were given.
class SocketClient : public std::enable_shared_from_this<SocketClient> {
  public:
    static constexpr std::size_t MAX_READ = 8192;
    static constexpr std::size_t HEAD_SIZE = 16;
    static constexpr int QUIET_MSG_ID = 1811;  // never reconnects when written while disconnected

    // What the socket client shares with its manager.
    struct Link {
        std::atomic<std::int32_t>& netStatus;
        std::atomic<std::int32_t>& sid;
        // The manager's reconnect reaction; main thread.
        std::function<void()> reConnect;
    };

    static std::shared_ptr<SocketClient> Create(Link link);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    void OnRegister();
    // Ends the connection for good: no handler touches the link afterwards.
    void OnRemove();
    // Closes and forgets the connection; the receive buffer is kept.
    void Close();
    void ConnectServer(const std::string& host, const std::string& port);
    void WriteMessage(int msgID, std::string_view message, int cid, int sid);
    bool connected() const;

    // Out of range offsets throw std::out_of_range.
    static void SetBufferInt(std::span<char> buf, std::int32_t value, std::size_t offset);
    static std::int32_t getBufferInt(std::span<const char> buf, std::size_t offset) {
        CheckRange(buf.size(), offset);
        auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(buf[offset + i])); };
        return std::int32_t(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
    }
    static std::int32_t readInt32FromNetwork(StreamReader& reader) {
        const std::int32_t value = getBufferInt(reader.bytes, reader.position);
        reader.position += 4;
        return value;
    }

    // The receive path (the read chain calls it under the stream lock): cuts
    // the bytes received so far into frames and queues them, in order, for
    // the main thread. False when the stream cannot be cut, a length below
    // 16 or above the limit; the frames before it are queued, the rest of
    // the bytes dropped.
    bool OnReceive(const char* bytes, std::size_t length);

    // 0 is no limit. Taken from AppConst at each ConnectServer.
    void SetMaxFrameLength(std::int64_t bytes) { _maxFrameLength = bytes; }

    // Counts the connections ended: a loss reported for an older one is stale.
    std::uint64_t generation() const { return _generation.load(std::memory_order_acquire); }
    // Main thread: starts the read held back while the manager's queue was
    // full, if any.
    void ResumeRead();
    bool readPaused() const { return _readPaused.load(std::memory_order_acquire); }

  private:
    explicit SocketClient(Link link);
    static void CheckRange(std::size_t size, std::size_t offset) {
        if (offset > size || size - offset < 4) ThrowOutOfRange(size, offset);
    }
    [[noreturn]] static void ThrowOutOfRange(std::size_t size, std::size_t offset);
    using Connection = std::shared_ptr<engine::TcpConnection>;

    void OnConnect(const Connection& connection);
    // One attempt on addresses[index]; a refused address moves on to the next,
    // as connecting to a host name tries each of its addresses.
    void ConnectTo(std::shared_ptr<const std::vector<engine::TcpConnection::Address>> addresses,
                   size_t index, int port, std::uint64_t generation);
    // Under _streamLock: the read chain ended without Close, so the manager
    // runs its reconnect reaction on the main thread.
    void LoseConnection();
    // The log facade belongs to the main thread: the line goes through the
    // player, or to the console when there is none.
    static void PostLog(engine::Player* player, bool error, std::string text);
    void OnRead(const Connection& connection, std::size_t n);
    void OnWrite(const std::optional<std::string>& error, engine::Player* player);
    // Under _streamLock.
    void StartRead(const Connection& connection);
    void ForgetConnection();
    bool IsCurrent(const Connection& connection) const;
    Connection CurrentConnection() const;

    Link _link;
    // The read chain's state. The main thread's sends take only _clientLock,
    // so they never wait for a read being cut; _client changes under both.
    mutable std::mutex _streamLock;
    mutable std::mutex _clientLock;
    Connection _client;
    std::optional<std::vector<char>> _memStream;  // the start of a frame still incomplete
    std::vector<NetworkEventBatch::Item> _cut;    // the frames of one read, reused
    std::array<char, MAX_READ> byteBuffer{};
    std::array<char, HEAD_SIZE> _sendHeaderBuffer{};
    std::int64_t _maxFrameLength = 0;
    int _readIdleMs = 0;
    std::atomic<std::uint64_t> _generation{0};
    std::atomic<bool> _readPaused{false};  // changes under _streamLock
    bool _removed = false;
};

}  // namespace client
