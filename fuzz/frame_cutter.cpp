// Cuts arbitrary bytes into frames with SocketClient::OnReceive, in reads of
// sizes the input chooses, and checks the result against a plain reading of
// the whole stream: the same frames in the same order, the sid of the last
// header seen, and a refusal exactly where a length is out of bounds.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/network/NetworkManager.h"
#include "client/network/SocketClient.h"

namespace {

constexpr std::int64_t kMaxFrame = 4096;

struct Expected {
    std::vector<std::pair<int, std::string>> frames;
    std::int32_t sid = 0;
    bool refused = false;
};

std::int32_t BigEndian(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return std::uint32_t(std::uint8_t(s[at + i])); };
    return std::int32_t(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
}

Expected ReadWhole(std::string_view stream) {
    Expected e;
    size_t at = 0;
    while (stream.size() - at >= 16) {
        const std::int32_t length = BigEndian(stream, at);
        if (length < 16 || length > kMaxFrame) {
            e.refused = true;
            return e;
        }
        e.sid = BigEndian(stream, at + 12);
        if (stream.size() - at < size_t(length)) break;
        e.frames.emplace_back(BigEndian(stream, at + 4),
                              std::string(stream.substr(at + 16, size_t(length) - 16)));
        at += size_t(length);
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the read size (1 to 256 bytes); the rest is the stream.
    const size_t readSize = size_t(data[0]) + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    std::atomic<std::int32_t> status{0}, sid{0};
    auto socket = client::SocketClient::Create({status, sid, {}});
    socket->OnRegister();
    socket->SetMaxFrameLength(kMaxFrame);
    bool refused = false;
    for (size_t at = 0; at < stream.size() && !refused; at += readSize) {
        const size_t n = std::min(readSize, stream.size() - at);
        refused = !socket->OnReceive(stream.data() + at, n);
    }
    const auto events = client::NetworkManager::DrainEvents();

    const Expected expected = ReadWhole(stream);
    if (refused != expected.refused) std::abort();
    if (events.size() != expected.frames.size()) std::abort();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].code != expected.frames[i].first) std::abort();
        if (!events[i].hasData() || events[i].data() != expected.frames[i].second) std::abort();
    }
    if (!refused && sid.load() != expected.sid) std::abort();
    return 0;
}
