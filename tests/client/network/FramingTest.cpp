/*
 * Feeds encoded byte streams straight into SocketClient::OnReceive, without a server, and checks
 * which messages reach the scripts. A frame is a 16-byte header of four big-endian integers
 * (length, id, cid, sid) followed by the body, and the length counts the header too. OnReceive
 * cuts and queues the frames, while player.Frame delivers them, so events show up only after a
 * frame has run. The remaining tests cover the length bounds, the delivery limit per frame and the
 * integer helpers.
 */
#include <array>
#include <climits>
#include <numeric>
#include <vector>

#include "tests/client/network/NetworkFixture.h"
#include "tools/dev-server/Frame.h"

namespace client::testing {
namespace {

using devserver::Encode;

struct Chunking {
    const char* name;
    std::vector<std::string> frames;
    std::vector<size_t> chunks;  // sizes of the reads; the last one takes the rest
    // Null when the text is too long to write out; the test then builds it from the big body.
    const char* expected;
};

std::string Join(const std::vector<std::string>& frames) {
    return std::accumulate(frames.begin(), frames.end(), std::string());
}

class FramingTest : public NetworkFixture {
  protected:
    // Feeds the stream in reads of the given sizes and delivers in one frame.
    void Feed(const std::string& stream, const std::vector<size_t>& chunks) {
        size_t at = 0;
        for (size_t size : chunks) {
            // Clamps a read to what is left of the stream, so a chunk list may ask for more bytes
            // than there are.
            size = std::min(size, stream.size() - at);
            ASSERT_TRUE(socket().OnReceive(stream.data() + at, size));
            at += size;
        }
        if (at < stream.size()) {
            ASSERT_TRUE(socket().OnReceive(stream.data() + at, stream.size() - at));
        }
        player.Frame();
    }
};

TEST_F(FramingTest, CutsFramesWhateverTheReadBoundaries) {
    const std::string big(20000, 'z');
    // The sizes aim at the 16-byte header: 10 stops inside it, 18 stops two bytes into hello, and
    // 17 ends exactly after the body of the first frame. Byte by byte needs 34 reads, 16 + 2 for
    // the first frame and 16 for the empty one. The large stream has 20033 bytes, so two reads of
    // 8192 leave 3649 for the last.
    const std::vector<Chunking> cases = {
        {"whole", {Encode(5, 0, 1, "abc")}, {}, "5:abc"},
        {"empty body", {Encode(6, 0, 1, "")}, {}, "6:"},
        {"several in one read",
         {Encode(1, 0, 1, "a"), Encode(2, 0, 2, ""), Encode(3, 0, 3, "ccc")},
         {},
         "1:a 2: 3:ccc"},
        {"header split", {Encode(7, 0, 1, "xy")}, {10}, "7:xy"},
        {"body split", {Encode(7, 0, 1, "hello")}, {18}, "7:hello"},
        {"byte by byte",
         {Encode(8, 0, 1, "ab"), Encode(9, 0, 2, "")},
         std::vector<size_t>(34, 1),
         "8:ab 9:"},
        {"frame ends a read, next header starts it",
         {Encode(1, 0, 1, "a"), Encode(2, 0, 2, "b")},
         {17},
         "1:a 2:b"},
        {"larger than one read",
         {Encode(4, 0, 1, big), Encode(3, 0, 2, "t")},
         {8192, 8192},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vm.DoString("Network.events = {}", "reset");
        Feed(Join(c.frames), c.chunks);
        EXPECT_EQ(Events(), c.expected ? c.expected : "4:" + big + " 3:t");
    }
}

TEST_F(FramingTest, EveryHeaderSetsTheSidAlsoOfAnIncompleteFrame) {
    const std::string frame = Encode(5, 0, 77, "abcd");
    // Only the header arrives, so the sid is already known while the message has to wait for its
    // four body bytes.
    ASSERT_TRUE(socket().OnReceive(frame.data(), 16));
    EXPECT_EQ(manager->sid.load(), 77);
    player.Frame();
    EXPECT_EQ(Events(), "");
    ASSERT_TRUE(socket().OnReceive(frame.data() + 16, 4));
    player.Frame();
    EXPECT_EQ(Events(), "5:abcd");
}

TEST_F(FramingTest, LengthOutsideTheBoundsCannotBeCut) {
    AppConst::maxFrameLength = 1024;
    // 15 is one short of a bare header and 1025 one above the limit; the others cover zero,
    // negative values and the extremes.
    for (int32_t length : {0, 15, -1, INT32_MIN, 1025, INT32_MAX}) {
        SCOPED_TRACE(length);
        std::string header;
        // The sid varies with the length, 1025 & 7 = 1 giving 41 for example. The good frame of
        // the previous round carried sid 1, so the check below cannot pass on an old value.
        for (int32_t v : {length, 5, 0, 40 + (length & 7)}) devserver::PutInt(header, v);
        socket().SetMaxFrameLength(AppConst::maxFrameLength);
        EXPECT_FALSE(socket().OnReceive(header.data(), header.size()));
        // Its sid is stored all the same: the header was read.
        EXPECT_EQ(manager->sid.load(), 40 + (length & 7));
        // The broken bytes are gone: a good frame after them is cut cleanly.
        const std::string good = Encode(2, 0, 1, "ok");
        EXPECT_TRUE(socket().OnReceive(good.data(), good.size()));
    }
    player.Frame();
    EXPECT_EQ(Events(), "2:ok 2:ok 2:ok 2:ok 2:ok 2:ok");
    // A body of 1008 bytes plus the header makes exactly 1024: the upper bound itself is still
    // accepted.
    const std::string atLimit = Encode(3, 0, 1, std::string(1024 - 16, 'q'));
    EXPECT_TRUE(socket().OnReceive(atLimit.data(), atLimit.size()));
}

TEST_F(FramingTest, AFrameDeliversAtMostItsShareAndTheStatusStepFollowsItsConnect) {
    AppConst::maxMessagesPerFrame = 2;
    ASSERT_TRUE(NetworkManager::AddConnectEvent(manager->netStatus));
    const std::string stream = Join(
        {Encode(1, 0, 1, "a"), Encode(2, 0, 2, "b"), Encode(3, 0, 3, "c"), Encode(4, 0, 4, "d")});
    ASSERT_TRUE(socket().OnReceive(stream.data(), stream.size()));
    player.Frame();
    // The connect event counts as a message, so with a limit of 2 only one of the four frames fits
    // beside it.
    EXPECT_EQ(Events(), "-1@6 1:a");
    // Its CONNECT was delivered: the status settles though frames wait.
    EXPECT_EQ(manager->netStatus.load(), 0);
    player.Frame();
    EXPECT_EQ(Events(), "-1@6 1:a 2:b 3:c");
    player.Frame();
    player.Frame();
    EXPECT_EQ(Events(), "-1@6 1:a 2:b 3:c 4:d");
}

TEST_F(FramingTest, BufferIntegersAreBigEndianUpToTheLastFourBytes) {
    std::array<char, 8> buf{};
    const std::vector<std::pair<int32_t, std::array<uint8_t, 4>>> cases = {
        {0, {0, 0, 0, 0}},
        {1, {0, 0, 0, 1}},
        {0x01020304, {1, 2, 3, 4}},
        {-1, {0xff, 0xff, 0xff, 0xff}},
        {INT32_MAX, {0x7f, 0xff, 0xff, 0xff}},
        {INT32_MIN, {0x80, 0, 0, 0}},
    };
    for (const auto& [value, bytes] : cases) {
        for (size_t offset : {size_t(0), size_t(4)}) {
            SocketClient::SetBufferInt(buf, value, offset);
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(uint8_t(buf[offset + i]), bytes[i]) << value;
            EXPECT_EQ(SocketClient::getBufferInt(buf, offset), value);
        }
    }
    // Four bytes from offset 5 would end at 9 in a buffer of 8; 4 is the last offset that fits.
    EXPECT_THROW(SocketClient::SetBufferInt(buf, 1, 5), std::out_of_range);
    EXPECT_THROW(SocketClient::getBufferInt(buf, 8), std::out_of_range);
    EXPECT_THROW(SocketClient::getBufferInt(std::span<const char>(buf.data(), 3), 0),
                 std::out_of_range);
}

}  // namespace
}  // namespace client::testing
