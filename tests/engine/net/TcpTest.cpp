/*
 * Runs TcpConnection against real sockets on the loopback address: resolving, connecting, writing,
 * reading, closing, and the send and idle limits. Completion handlers run on the connection's I/O
 * thread, while the test thread polls atomics through WaitFor until a handler has reported. A test
 * therefore waits for the connect handler before it writes or reads. Results that a late handler
 * may still touch live in shared_ptrs, which the handlers copy.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/net/TcpConnection.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Echoes what one client sends, then closes when the client does.
class EchoServer {
  public:
    // Port 0 lets the system choose a free port, which port() then reads back. The acceptor is
    // already listening when the constructor returns, so a client may connect before the thread
    // reaches accept().
    EchoServer() : acceptor_(context_, {asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this] {
            asio::error_code ec;
            asio::ip::tcp::socket s(context_);
            acceptor_.accept(s, ec);
            char buf[4096];
            for (;;) {
                // Returns whatever has arrived, from 1 to 4096 bytes, so an echo may come back in
                // other pieces than it was sent in. The client's close shows up here as an
                // end-of-file error and ends the loop.
                size_t n = s.read_some(asio::buffer(buf), ec);
                if (ec) break;
                asio::write(s, asio::buffer(buf, n), ec);
            }
        });
    }
    ~EchoServer() {
        acceptor_.close();
        // Blocks until the echo loop has ended, which needs the client's side of the connection to
        // be gone.
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

  private:
    asio::io_context context_;
    asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
};

// Polls about once a millisecond for up to 5 seconds. The condition is tested before the deadline,
// so one that already holds returns true without sleeping; a false return means time ran out, and
// callers assert on it.
template <class F>
bool WaitFor(F&& done) {
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Waits for the I/O thread's answer.
std::vector<TcpConnection::Address> ResolveNow(const std::string& host, int port,
                                               std::string* error) {
    std::promise<std::pair<std::vector<TcpConnection::Address>, TcpConnection::Error>> answer;
    // Capturing the promise by reference works because this function stays blocked in get() until
    // the handler has set the value.
    TcpConnection::Resolve(host, port, [&](auto addresses, TcpConnection::Error e) {
        answer.set_value({std::move(addresses), std::move(e)});
    });
    auto [addresses, e] = answer.get_future().get();
    // On success *error keeps what it held, so callers pass in an empty string.
    if (e) *error = *e;
    return addresses;
}

TEST(TcpTest, ResolveConnectWriteReadClose) {
    EchoServer server;
    std::string error;
    auto addresses = ResolveNow("127.0.0.1", server.port(), &error);
    ASSERT_EQ(addresses.size(), 1u) << error;
    EXPECT_FALSE(addresses[0].v6);

    auto c = TcpConnection::Create(false);
    c->SetNoDelay(true);
    c->SetKeepAlive(true);
    c->SetSendTimeout(1000);
    // Written by handlers and polled by the test: 1 once connected, 2 once the whole echo is back.
    std::atomic<int> step{0};
    c->ConnectAsync(addresses[0], [&](TcpConnection::Error e) {
        EXPECT_FALSE(e);
        step = 1;
    });
    ASSERT_TRUE(WaitFor([&] { return step == 1; }));
    EXPECT_TRUE(c->connected());

    std::string received;
    // The explicit length keeps the zero byte; built from the literal alone, the string would stop
    // at "ab". Five bytes written and five echoed show that data is not treated as C text.
    c->WriteAsync(std::string("ab\0cd", 5), [&](TcpConnection::Error e, size_t n) {
        EXPECT_FALSE(e);
        EXPECT_EQ(n, 5u);
    });
    // Asks for 3 bytes at a time and starts another read from inside the handler until five have
    // gathered, so the test does not depend on how the echo is split. It is a std::function
    // because the lambda has to call itself by name.
    std::function<void()> readMore = [&] {
        c->ReadAsync(3, [&](TcpConnection::Error e, std::string_view data) {
            ASSERT_FALSE(e);
            received.append(data);
            if (received.size() < 5)
                readMore();
            else
                step = 2;
        });
    };
    readMore();
    ASSERT_TRUE(WaitFor([&] { return step == 2; }));
    EXPECT_EQ(received, std::string("ab\0cd", 5));
    c->Close();
    EXPECT_FALSE(c->connected());
}

TEST(TcpTest, FailuresAreReported) {
    std::string error;
    // The .invalid top-level domain is reserved and never resolves, so this fails with or without
    // a network.
    EXPECT_TRUE(ResolveNow("no-such-host.invalid", 80, &error).empty());
    EXPECT_FALSE(error.empty());

    // A port nobody listens on: take a free one and release it.
    int port;
    {
        asio::io_context ctx;
        asio::ip::tcp::acceptor a(ctx, {asio::ip::make_address("127.0.0.1"), 0});
        port = a.local_endpoint().port();
    }
    auto c = TcpConnection::Create(false);
    std::atomic<bool> done{false};
    TcpConnection::Error result;
    c->ConnectAsync({"127.0.0.1", port, false}, [&](TcpConnection::Error e) {
        // The plain result is stored before the atomic flag is set. The test reads it only after
        // seeing the flag, which makes the unsynchronised variable visible without a race.
        result = e;
        done = true;
    });
    ASSERT_TRUE(WaitFor([&] { return done.load(); }));
    EXPECT_TRUE(result);
    EXPECT_FALSE(c->connected());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TcpTest, AStalledPeerEndsTheConnectionAtTheSendTimeOut) {
    // A peer that accepts and never reads: the kernel buffers fill, the write stalls.
    asio::io_context ctx;
    asio::ip::tcp::acceptor acceptor(ctx, {asio::ip::make_address("127.0.0.1"), 0});
    asio::ip::tcp::socket peer(ctx);
    // accept() blocks, so it needs its own thread while this one starts the connect. Once the
    // connect has succeeded the accept can finish, and the join below returns.
    std::thread accepting([&] { acceptor.accept(peer); });
    auto c = TcpConnection::Create(false);
    c->SetSendTimeout(200);
    std::atomic<bool> connectedDone{false};
    c->ConnectAsync({"127.0.0.1", acceptor.local_endpoint().port(), false},
                    [&](TcpConnection::Error) { connectedDone = true; });
    ASSERT_TRUE(WaitFor([&] { return connectedDone.load(); }));
    accepting.join();
    // Shared: the writes behind the first failure report on the I/O thread
    // after the test has seen it and left.
    auto failed = std::make_shared<std::atomic<int>>(0);
    const std::string chunk(1 << 20, 'x');
    // 64 writes of 1 MiB are far more than the loopback buffers take from a peer that does not
    // read, so one of them stalls and the 200 ms limit runs out.
    for (int i = 0; i < 64; ++i) {
        c->WriteAsync(chunk, [failed](TcpConnection::Error e, size_t) {
            if (e) ++*failed;
        });
    }
    ASSERT_TRUE(WaitFor([&] { return !c->connected(); }));
    // Waited for separately, since the connection may be seen as down before the first failed
    // write has been counted.
    ASSERT_TRUE(WaitFor([&] { return failed->load() > 0; }));
}

TEST(TcpTest, AReadIdlePastItsLimitFailsAndEndsTheConnection) {
    EchoServer server;  // answers only what it is sent: this read waits
    auto c = TcpConnection::Create(false);
    c->SetReadIdleLimit(100);
    std::atomic<bool> connectedDone{false};
    c->ConnectAsync({"127.0.0.1", server.port(), false},
                    [&](TcpConnection::Error) { connectedDone = true; });
    ASSERT_TRUE(WaitFor([&] { return connectedDone.load(); }));
    auto failed = std::make_shared<std::atomic<bool>>(false);
    c->ReadAsync(16, [failed](TcpConnection::Error e, std::string_view) { *failed = bool(e); });
    ASSERT_TRUE(WaitFor([&] { return failed->load(); }));
    // Checked without waiting: the connection must already be down when the read's handler reports
    // the failure.
    EXPECT_FALSE(c->connected());
}

// A timer that fires while the read's data is arriving is already queued
// when the read completes: it must not end the connection the data kept alive.
TEST(TcpTest, DataArrivingAsTheIdleLimitPassesKeepsTheConnection) {
    EchoServer server, blockerServer;
    auto c = TcpConnection::Create(false);
    auto blocker = TcpConnection::Create(false);
    std::atomic<int> connects{0};
    c->ConnectAsync({"127.0.0.1", server.port(), false}, [&](TcpConnection::Error) { ++connects; });
    blocker->ConnectAsync({"127.0.0.1", blockerServer.port(), false},
                          [&](TcpConnection::Error) { ++connects; });
    ASSERT_TRUE(WaitFor([&] { return connects.load() == 2; }));

    // Holds the I/O thread while the limit passes and the echo arrives, so
    // both are ready together when it wakes.
    auto blocked = std::make_shared<std::atomic<bool>>(false);
    blocker->ReadAsync(16, [blocked](TcpConnection::Error, std::string_view) {
        *blocked = true;
        // Longer than the 100 ms limit set below, so the limit runs out while the I/O thread is
        // held here.
        std::this_thread::sleep_for(400ms);
    });
    blocker->WriteAsync("b", nullptr);
    ASSERT_TRUE(WaitFor([&] { return blocked->load(); }));

    // Set only now, so the limit cannot act during the connects or on the blocker.
    c->SetReadIdleLimit(100);
    struct Got {
        std::atomic<bool> done{false};
        TcpConnection::Error error;
        std::string bytes;
    };
    auto Read = [&c] {
        auto got = std::make_shared<Got>();
        c->ReadAsync(16, [got](TcpConnection::Error e, std::string_view bytes) {
            got->error = e;
            // Copies the bytes into a string, as the view is relied on only during the handler.
            // The flag is set last, so a reader that sees it also sees the error and the bytes.
            got->bytes = bytes;
            got->done = true;
        });
        return got;
    };
    auto first = Read();
    c->WriteAsync("a", nullptr);
    ASSERT_TRUE(WaitFor([&] { return first->done.load(); }));
    EXPECT_FALSE(first->error);
    EXPECT_EQ(first->bytes, "a");

    // A second round trip shows that the late timer of the first read did not end the connection
    // afterwards.
    auto second = Read();
    c->WriteAsync("z", nullptr);
    ASSERT_TRUE(WaitFor([&] { return second->done.load(); }));
    // The streamed part is evaluated only when the expectation fails, so the error is dereferenced
    // only when there is one.
    EXPECT_FALSE(second->error) << *second->error;
    EXPECT_EQ(second->bytes, "z");
    EXPECT_TRUE(c->connected());
}

}  // namespace
}  // namespace engine
