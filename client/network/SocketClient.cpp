/*
 * Owns one TCP connection and turns its byte stream into framed messages and back. ConnectServer
 * resolves the host, ConnectTo tries the addresses in order, and OnConnect starts a read chain in
 * which OnRead feeds OnReceive and then asks for the next read. Complete frames leave through
 * NetworkManager's event queue, while WriteMessage sends on whatever connection is current.
 * Handlers hold weak pointers and check the connection or generation under _streamLock, so results
 * of an abandoned attempt are dropped. Where both locks are needed one after the other,
 * _streamLock is taken before _clientLock.
 */
#include "client/network/SocketClient.h"

#include <limits>
#include <stdexcept>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/network/NetworkManager.h"
#include "engine/base/ParseNumber.h"
#include "engine/core/Player.h"
#include "engine/net/TcpConnection.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

constexpr int kSocketTimeoutMs = 1000;

// Accepts 0 to 65535: "8080" gives 8080, while "65536", "-1" and text that does not parse throw
// std::invalid_argument, which ConnectServer catches and logs.
int ParsePort(const std::string& text) {
    const auto port = engine::ParseInt<int>(text);
    if (!port || *port < 0 || *port > 65535) {
        throw std::invalid_argument("port \"" + text + "\" is not a port number");
    }
    return *port;
}

}  // namespace

std::shared_ptr<SocketClient> SocketClient::Create(Link link) {
    return std::shared_ptr<SocketClient>(new SocketClient(std::move(link)));
}

SocketClient::SocketClient(Link link) : _link(std::move(link)) {}

SocketClient::~SocketClient() {
    std::lock_guard lock(_streamLock);
    ForgetConnection();
}

void SocketClient::OnRegister() {
    std::lock_guard lock(_streamLock);
    _memStream.emplace();
}

void SocketClient::OnRemove() {
    std::lock_guard lock(_streamLock);
    // Set under the same lock the handlers take, so one already running finishes first and a later
    // one fails its _removed or IsCurrent check.
    _removed = true;
    ForgetConnection();
    _memStream.reset();
}

void SocketClient::Close() {
    std::lock_guard lock(_streamLock);
    ForgetConnection();
}

// The caller holds _streamLock. The generation rises even when there was no connection, because a
// host lookup may still be pending and must find its attempt number outdated. Clearing _readPaused
// keeps a pause of the old connection from starting a read on the next one.
void SocketClient::ForgetConnection() {
    Connection old;
    {
        std::lock_guard lock(_clientLock);
        // Taken out under _clientLock but closed after its release, so a send waiting for that
        // lock is not held up by Close.
        old = std::exchange(_client, nullptr);
    }
    _generation.fetch_add(1, std::memory_order_acq_rel);
    _readPaused.store(false, std::memory_order_release);
    if (old) old->Close();
}

void SocketClient::LoseConnection() {
    ForgetConnection();
    // The number reported is the one after the increment. If the loss moves it from 4 to 5, the
    // report carries 5, and a ConnectServer that then moves it to 6 makes that report stale.
    NetworkManager::AddConnectionLost(generation());
}

void SocketClient::PostLog(engine::Player* player, bool error, std::string text) {
    if (!player) {
        engine::Console::Error(text);
        return;
    }
    player->Post([error, text = std::move(text)] {
        if (error) {
            Debugger::LogError(text);
        } else {
            Debugger::Log(text);
        }
    });
}

SocketClient::Connection SocketClient::CurrentConnection() const {
    std::lock_guard lock(_clientLock);
    return _client;
}

bool SocketClient::IsCurrent(const Connection& connection) const {
    // Reads _client without _clientLock. That works because the caller holds _streamLock and
    // _client changes under both locks.
    return !_removed && _client && _client == connection;
}

bool SocketClient::connected() const {
    const Connection connection = CurrentConnection();
    return connection && connection->connected();
}

void SocketClient::ConnectServer(const std::string& host, const std::string& port) {
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(_streamLock);
        // The old connection goes first, so a port that fails to parse below still leaves the
        // client disconnected.
        ForgetConnection();
        // Bytes of a frame cut short by the old connection would stand in
        // front of the new connection's first frame.
        if (_memStream) _memStream->clear();
        _maxFrameLength = AppConst::maxFrameLength;
        // Seconds become milliseconds, so 30 gives 30000; zero and negative settings both become
        // 0.
        _readIdleMs = AppConst::readIdleTimeOut > 0 ? AppConst::readIdleTimeOut * 1000 : 0;
        // Read before the lock is released, so the number belongs to this call. Any later
        // ForgetConnection changes it and thereby cancels the attempt.
        attempt = generation();
    }
    int portNumber = 0;
    try {
        portNumber = ParsePort(port);
    } catch (const std::exception& e) {
        Debugger::Log(std::string("<SocketClient> Socket 连接失败！\n") + e.what());
        return;
    }
    // Resolved on the I/O thread: a slow name server never holds up a frame.
    std::weak_ptr<SocketClient> weak = weak_from_this();
    // The player is looked up here, on the calling thread, because the handler runs on another
    // one. The weak pointer lets the client be destroyed while the lookup is pending.
    engine::TcpConnection::Resolve(
        host, 0,
        [weak, attempt, portNumber, player = engine::Player::Current()](
            std::vector<engine::TcpConnection::Address> addresses,
            const engine::TcpConnection::Error&) {
            auto self = weak.lock();
            if (!self) return;
            {
                // Under the lock OnRemove takes: the player outlives a current attempt.
                std::lock_guard lock(self->_streamLock);
                if (self->_removed || self->generation() != attempt) return;
                if (addresses.empty()) {
                    PostLog(player, true, "host invalid");
                    return;
                }
            }
            try {
                // Called after the inner lock scope has ended: ConnectTo locks _streamLock itself,
                // and std::mutex is not recursive.
                self->ConnectTo(std::make_shared<const std::vector<engine::TcpConnection::Address>>(
                                    std::move(addresses)),
                                0, portNumber, attempt);
            } catch (const std::exception& e) {
                std::lock_guard lock(self->_streamLock);
                // Checked again because the lock was free during ConnectTo; a newer attempt must
                // not be closed for the failure of this one.
                if (self->_removed || self->generation() != attempt) return;
                self->ForgetConnection();
                PostLog(player, false,
                        std::string("<SocketClient> Socket 连接失败！\n") + e.what());
            }
        });
}

void SocketClient::ConnectTo(
    std::shared_ptr<const std::vector<engine::TcpConnection::Address>> addresses, size_t index,
    int port, std::uint64_t attempt) {
    engine::TcpConnection::Address target = (*addresses)[index];
    target.port = port;
    auto connection = engine::TcpConnection::Create(target.v6);
    connection->SetSendTimeout(kSocketTimeoutMs);
    connection->SetNoDelay(true);
    connection->SetKeepAlive(true);
    {
        // The check and the assignment share one critical section, so a Close cannot slip in
        // between and have its effect overwritten.
        std::scoped_lock lock(_streamLock, _clientLock);
        // A newer ConnectServer or a Close came first.
        if (_removed || generation() != attempt) return;
        connection->SetReadIdleLimit(_readIdleMs);
        _client = connection;
    }
    std::weak_ptr<SocketClient> weak = weak_from_this();
    connection->ConnectAsync(target, [weak, connection, addresses, index, port,
                                      attempt](const std::optional<std::string>& error) {
        auto self = weak.lock();
        if (!self) return;
        // With three addresses, errors at index 0 and 1 move on to the next. An error at index 2
        // falls through to OnConnect, which returns because the connection is not connected. The
        // attempt number stays the same throughout, since replacing _client does not raise the
        // generation.
        if (error && index + 1 < addresses->size()) {
            {
                std::lock_guard lock(self->_streamLock);
                if (!self->IsCurrent(connection)) return;
            }
            try {
                self->ConnectTo(addresses, index + 1, port, attempt);
            } catch (const std::exception&) {
                self->Close();
            }
            return;
        }
        self->OnConnect(connection);
    });
}

void SocketClient::OnConnect(const Connection& connection) {
    std::lock_guard lock(_streamLock);
    // A failed attempt: the manager's connect time-out tries again.
    if (!IsCurrent(connection) || !connection->connected()) return;
    try {
        // Queued before the read starts; the stream lock held here keeps the
        // first frames behind it.
        if (!NetworkManager::AddConnectEvent(_link.netStatus)) return;
        StartRead(connection);
    } catch (const std::exception&) {
        ForgetConnection();
    }
}

// One read is outstanding at a time because byteBuffer is shared by all of them. The next starts
// from OnRead once the bytes are consumed, or from ResumeRead after a pause. An error is passed on
// as a count of 0, so OnRead treats failure and end of stream alike.
void SocketClient::StartRead(const Connection& connection) {
    std::weak_ptr<SocketClient> weak = weak_from_this();
    connection->ReadAsync(std::span<char>(byteBuffer),
                          [weak, connection](const std::optional<std::string>& error, size_t n) {
                              if (auto self = weak.lock()) self->OnRead(connection, error ? 0 : n);
                          });
}

void SocketClient::OnRead(const Connection& connection, std::size_t n) {
    std::lock_guard lock(_streamLock);
    if (!IsCurrent(connection)) return;
    // The peer closed, the read failed or stayed idle past its limit: the
    // connection is lost, as a send would find it.
    if (n < 1) {
        LoseConnection();
        return;
    }
    try {
        if (!OnReceive(byteBuffer.data(), n)) {
            engine::Console::Error("<SocketClient> frame length out of range, connection closed");
            LoseConnection();
            return;
        }
        byteBuffer.fill(0);
        // The peer waits in TCP's flow control until the frames are taken.
        if (NetworkManager::QueueFull()) {
            _readPaused.store(true, std::memory_order_release);
            return;
        }
        StartRead(connection);
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("<SocketClient> read failed: ") + e.what());
        LoseConnection();
    }
}

void SocketClient::ResumeRead() {
    // The first test avoids the lock in the usual case. The second is needed because
    // ForgetConnection may have cleared the flag while this thread waited.
    if (!_readPaused.load(std::memory_order_acquire)) return;
    std::lock_guard lock(_streamLock);
    if (!_readPaused.load(std::memory_order_relaxed)) return;
    _readPaused.store(false, std::memory_order_release);
    const Connection connection = CurrentConnection();
    if (!connection || _removed) return;
    try {
        StartRead(connection);
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("<SocketClient> read failed: ") + e.what());
        LoseConnection();
    }
}

bool SocketClient::OnReceive(const char* bytes, std::size_t length) {
    if (!_memStream) _memStream.emplace();
    std::vector<char>& pending = *_memStream;
    // With nothing pending the frames are cut straight from the read.
    StreamReader reader{std::string_view(bytes, length)};
    if (!pending.empty()) {
        pending.insert(pending.end(), bytes, bytes + length);
        // The view is made after the insert, which may move the vector's storage.
        reader.bytes = std::string_view(pending.data(), pending.size());
    }
    bool cut = true;
    // Say 40 bytes hold a frame of 20 and the start of one of 30. The first is cut with a body of
    // 4 at offset 16. The second needs 14 more bytes after its header but has 4, so the position
    // steps back from 36 to 20 and 20 bytes wait for the next read.
    while (reader.remaining() >= HEAD_SIZE) {
        const std::int32_t frameLength = readInt32FromNetwork(reader);
        const std::int32_t msgID = readInt32FromNetwork(reader);
        readInt32FromNetwork(reader);  // the server's cid is not used
        const std::int32_t sid = readInt32FromNetwork(reader);
        // For every header read: a frame still incomplete or one that
        // cannot be cut too.
        _link.sid.store(sid, std::memory_order_release);
        // HEAD_SIZE is cast to signed so that a negative length compares as too small instead of
        // converting to a huge unsigned value. A length of exactly 16 is a valid frame with an
        // empty body.
        if (frameLength < std::int32_t(HEAD_SIZE) ||
            (_maxFrameLength > 0 && frameLength > _maxFrameLength)) {
            cut = false;
            break;
        }
        const std::size_t bodyLength = std::size_t(frameLength) - HEAD_SIZE;
        if (reader.remaining() < bodyLength) {
            reader.position -= HEAD_SIZE;
            break;
        }
        _cut.push_back({msgID, std::uint32_t(reader.position), std::uint32_t(bodyLength)});
        reader.position += bodyLength;
    }
    if (!_cut.empty()) {
        // One copy of the complete frames' bytes, shared by their events.
        const std::size_t first = _cut.front().offset;
        const std::size_t end = _cut.back().offset + _cut.back().length;
        NetworkEventBatch batch;
        // The copy runs from the first body to the end of the last, including the headers between.
        // Frames of 20 and 18 bytes have bodies at 16 and 36; bytes 16 to 38 are copied and the
        // offsets become 0 and 20.
        batch.bytes = std::make_shared<const std::string>(reader.bytes.substr(first, end - first));
        batch.items.assign(_cut.begin(), _cut.end());
        for (auto& item : batch.items) item.offset -= std::uint32_t(first);
        _cut.clear();
        NetworkManager::AddEvents(std::move(batch));
    }
    if (!cut) {
        pending.clear();
        return false;
    }
    // What remains starts the next frame.
    const std::string_view rest = reader.bytes.substr(reader.position);
    // When the view lies in pending itself, the consumed front is erased in place, since a vector
    // must not be assigned from its own elements.
    if (reader.bytes.data() == pending.data()) {
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(reader.position));
    } else {
        pending.assign(rest.begin(), rest.end());
    }
    return true;
}

void SocketClient::WriteMessage(int msgID, std::string_view message, int cid, int sid) {
    const Connection connection = CurrentConnection();
    if (connection && connection->connected()) {
        // Keeps the length field within int32: the largest body is 2147483647 - 16 = 2147483631
        // bytes.
        if (message.size() > std::size_t(std::numeric_limits<std::int32_t>::max()) - HEAD_SIZE)
            throw std::length_error("message too long for one frame");
        // The length counts the header too, so a 5-byte message is written as 21. The header
        // buffer is a member filled without a lock, which requires sends to come from one thread.
        SetBufferInt(_sendHeaderBuffer, std::int32_t(message.size() + HEAD_SIZE), 0);
        SetBufferInt(_sendHeaderBuffer, msgID, 4);
        SetBufferInt(_sendHeaderBuffer, cid, 8);
        SetBufferInt(_sendHeaderBuffer, sid, 12);
        std::string frame;
        frame.reserve(HEAD_SIZE + message.size());
        frame.append(_sendHeaderBuffer.data(), HEAD_SIZE);
        frame.append(message);
        std::weak_ptr<SocketClient> weak = weak_from_this();
        engine::Player* player = engine::Player::Current();
        connection->WriteAsync(std::move(frame),
                               [weak, player](const std::optional<std::string>& error, size_t) {
                                   if (auto self = weak.lock()) self->OnWrite(error, player);
                               });
        return;
    }
    if (msgID == QUIET_MSG_ID) return;
    // Dropped in the states that repair nothing; otherwise the reconnect reaction.
    if (_link.reConnect) _link.reConnect();
}

void SocketClient::OnWrite(const std::optional<std::string>& error, engine::Player* player) {
    if (!error) return;
    std::lock_guard lock(_streamLock);
    if (_removed || !player) return;
    // The log facade belongs to the main thread.
    player->Post([text = "OnWrite--->>>" + *error] { Debugger::LogError(text); });
}

// Writes the highest byte first, the order getBufferInt reads: 258 becomes 0, 0, 1, 2. Shifting
// the unsigned copy keeps the bit pattern of negative values.
void SocketClient::SetBufferInt(std::span<char> buf, std::int32_t value, std::size_t offset) {
    CheckRange(buf.size(), offset);
    const auto u = std::uint32_t(value);
    buf[offset] = char(u >> 24);
    buf[offset + 1] = char(u >> 16);
    buf[offset + 2] = char(u >> 8);
    buf[offset + 3] = char(u);
}

void SocketClient::ThrowOutOfRange(std::size_t size, std::size_t offset) {
    throw std::out_of_range("4 bytes at offset " + std::to_string(offset) + " of " +
                            std::to_string(size));
}

}  // namespace client
