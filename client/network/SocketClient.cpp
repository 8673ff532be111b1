#include "client/network/SocketClient.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "client/network/NetworkManager.h"
#include "client/startup/AppConst.h"
#include "client/startup/Debugger.h"
#include "engine/core/Player.h"
#include "engine/net/TcpConnection.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

constexpr int kSocketTimeoutMs = 1000;

int ParsePort(const std::string& text) {
    int port = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 0 ||
        port > 65535) {
        throw std::invalid_argument("port \"" + text + "\" is not a port number");
    }
    return port;
}

void CheckRange(std::size_t size, std::size_t offset) {
    if (offset > size || size - offset < 4) {
        throw std::out_of_range("4 bytes at offset " + std::to_string(offset) + " of " +
                                std::to_string(size));
    }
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
    _removed = true;
    ForgetConnection();
    _memStream.reset();
}

void SocketClient::Close() {
    std::lock_guard lock(_streamLock);
    ForgetConnection();
}

void SocketClient::ForgetConnection() {
    if (_client) _client->Close();
    _client.reset();
}

bool SocketClient::IsCurrent(const Connection& connection) const {
    return !_removed && _client && _client == connection;
}

bool SocketClient::connected() const {
    std::lock_guard lock(_streamLock);
    return _client && _client->connected();
}

void SocketClient::ConnectServer(const std::string& host, const std::string& port) {
    {
        std::lock_guard lock(_streamLock);
        ForgetConnection();
        // Bytes of a frame cut short by the old connection would stand in
        // front of the new connection's first frame.
        if (_memStream) *_memStream = Stream{};
        _maxFrameLength = AppConst::maxFrameLength;
    }
    std::string resolveError;
    const auto addresses = engine::TcpConnection::Resolve(host, 0, &resolveError);
    if (addresses.empty()) {
        Debugger::LogError("host invalid");
        return;
    }
    try {
        engine::TcpConnection::Address target = addresses.front();
        auto connection = engine::TcpConnection::Create(target.v6);
        connection->SetSendTimeout(kSocketTimeoutMs);
        connection->SetReceiveTimeout(kSocketTimeoutMs);
        connection->SetNoDelay(true);
        target.port = ParsePort(port);
        {
            std::lock_guard lock(_streamLock);
            _client = connection;
        }
        std::weak_ptr<SocketClient> weak = weak_from_this();
        connection->ConnectAsync(target, [weak, connection](const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->OnConnect(connection);
        });
    } catch (const std::exception& e) {
        Close();
        Debugger::Log(std::string("<SocketClient> Socket 连接失败！\n") + e.what());
    }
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

void SocketClient::StartRead(const Connection& connection) {
    std::weak_ptr<SocketClient> weak = weak_from_this();
    connection->ReadAsync(std::span<char>(byteBuffer),
                          [weak, connection](const std::optional<std::string>& error, size_t n) {
                              if (auto self = weak.lock()) self->OnRead(connection, error ? 0 : n);
                          });
}

void SocketClient::OnRead(const Connection& connection, std::size_t n) {
    std::lock_guard lock(_streamLock);
    // The peer closed or the read failed: the chain ends here, and the loss
    // shows at the next send as a connection that is no longer connected.
    if (!IsCurrent(connection) || n < 1) return;
    try {
        if (!OnReceive(byteBuffer.data(), n)) {
            engine::Console::Error("<SocketClient> frame length out of range, connection closed");
            ForgetConnection();
            return;
        }
        byteBuffer.fill(0);
        StartRead(connection);
    } catch (...) {
        // Ends the read chain without a word, like the peer closing.
    }
}

bool SocketClient::OnReceive(const char* bytes, std::size_t length) {
    if (!_memStream) _memStream.emplace();
    Stream& stream = *_memStream;
    stream.bytes.insert(stream.bytes.end(), bytes, bytes + length);
    stream.position = 0;
    while (stream.remaining() >= HEAD_SIZE) {
        const std::int32_t frameLength = readInt32FromNetwork(stream);
        const std::int32_t msgID = readInt32FromNetwork(stream);
        readInt32FromNetwork(stream);  // the server's cid is not used
        const std::int32_t sid = readInt32FromNetwork(stream);
        if (frameLength < std::int32_t(HEAD_SIZE) ||
            (_maxFrameLength > 0 && frameLength > _maxFrameLength)) {
            stream = Stream{};
            return false;
        }
        // Also for a frame still incomplete: the header has been seen.
        _link.sid.store(sid);
        const std::size_t bodyLength = std::size_t(frameLength) - HEAD_SIZE;
        if (stream.remaining() < bodyLength) {
            stream.position -= HEAD_SIZE;
            break;
        }
        OnReceivedMessage(msgID, std::string(stream.bytes.data() + stream.position, bodyLength));
        stream.position += bodyLength;
    }
    // What remains starts the next frame.
    stream.bytes.erase(stream.bytes.begin(),
                       stream.bytes.begin() + std::ptrdiff_t(stream.position));
    stream.position = 0;
    return true;
}

void SocketClient::OnReceivedMessage(int msgID, std::string body) {
    NetworkManager::AddEvent(msgID, std::move(body));
}

void SocketClient::WriteMessage(int msgID, std::string_view message, int cid, int sid) {
    Connection connection;
    {
        std::lock_guard lock(_streamLock);
        connection = _client;
    }
    if (connection && connection->connected()) {
        if (message.size() > std::size_t(std::numeric_limits<std::int32_t>::max()) - HEAD_SIZE)
            throw std::length_error("message too long for one frame");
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

void SocketClient::SetBufferInt(std::span<char> buf, std::int32_t value, std::size_t offset) {
    CheckRange(buf.size(), offset);
    const auto u = std::uint32_t(value);
    buf[offset] = char(u >> 24);
    buf[offset + 1] = char(u >> 16);
    buf[offset + 2] = char(u >> 8);
    buf[offset + 3] = char(u);
}

std::int32_t SocketClient::getBufferInt(std::span<const char> buf, std::size_t offset) {
    CheckRange(buf.size(), offset);
    auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(buf[offset + i])); };
    return std::int32_t(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
}

std::int32_t SocketClient::readInt32FromNetwork(Stream& reader) {
    const std::int32_t value = getBufferInt(reader.bytes, reader.position);
    reader.position += 4;
    return value;
}

}  // namespace client
