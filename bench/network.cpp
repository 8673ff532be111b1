// The network hot paths against baselines measured in the same run:
// - frame cutting (SocketClient::OnReceive on 8 KiB reads of a stream of
//   100-byte frames) against memcpy of the same bytes;
// - a 100-byte message's round trip NetworkManager.Send -> echo -> "Network.
//   Response" in Lua, against a bare blocking asio client; both talk to one
//   minimal echo server on its own thread in this process, so the ratio is
//   the client's own cost, not the server's;
// - 10,000 messages sent in one frame, all answered in order.
// Pairs are measured interleaved (best batch of each), so load that comes and
// goes on the machine hits both alike.
#include <benchmark/benchmark.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/CounterReporter.h"
#include "client/base/AppConst.h"
#include "client/network/NetworkManager.h"
#include "client/network/SocketClient.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/Bind.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Console.h"
#include "tools/dev-server/Frame.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns fractional nanoseconds, so dividing a batch by its message count loses nothing to
// integer rounding. The clock is steady, so a change of the system time can't distort a batch.
double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// --- frame cutting ---------------------------------------------------------

constexpr size_t kFrameBytes = 100;
constexpr size_t kStreamBytes = 8 << 20;

// Stops before a frame that would no longer fit, so the stream ends on a frame boundary and can be
// fed repeatedly without leaving a partial frame behind. With 100-byte frames, the limit of
// 8,388,608 bytes gives 83,886 frames, or 8,388,600 bytes.
std::string FrameStream() {
    std::string stream;
    for (int i = 0; stream.size() + kFrameBytes <= kStreamBytes; ++i)
        stream += devserver::Encode(1000 + i % 7, 0, i,
                                    std::string(kFrameBytes - 16, char('a' + i % 26)));
    return stream;
}

void Ratio_FrameCutting(benchmark::State& state) {
    const std::string stream = FrameStream();
    std::vector<char> copy(stream.size());
    std::atomic<std::int32_t> status{0}, sid{0};
    auto socket = client::SocketClient::Create({status, sid, {}});
    socket->OnRegister();
    // Both loops advance by this step, so they handle identical pieces. Reads of 8,192 bytes do
    // not line up with 100-byte frames: the first read ends 92 bytes into the 82nd frame, and the
    // rest of that frame comes with the next call. The last of the 1,024 reads is short, 8,184
    // bytes, hence the min in both loops.
    const size_t read = client::SocketClient::MAX_READ;
    double bestCopy = 1e300, bestCut = 1e300;
    size_t frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (size_t at = 0; at < stream.size(); at += read)
            std::memcpy(copy.data() + at, stream.data() + at, std::min(read, stream.size() - at));
        // Nothing reads the copy afterwards, so without this the compiler could drop the memcpy
        // and the baseline would cost nothing.
        benchmark::DoNotOptimize(copy.data());
        bestCopy = std::min(bestCopy, NanosSince(start));

        start = Clock::now();
        for (size_t at = 0; at < stream.size(); at += read)
            socket->OnReceive(stream.data() + at, std::min(read, stream.size() - at));
        bestCut = std::min(bestCut, NanosSince(start));
        // Draining once per iteration, after the time is taken, keeps events from piling up over
        // the run. The counter therefore shows the frames of the last iteration, not a total.
        frames = client::NetworkManager::DrainEvents().size();  // freeing is the consumer's
    }
    state.counters["frames"] = double(frames);
    // Bytes per nanosecond equal gigabytes (10^9 bytes) per second: 8,388,600 bytes in 1,000,000
    // ns are about 8.39.
    state.counters["memcpy_GBps"] = double(stream.size()) / bestCopy;
    state.counters["cut_GBps"] = double(stream.size()) / bestCut;
    // The times are inverted because this is a throughput ratio: a 1 ms copy against a 2 ms cut
    // gives 0.5, and higher is better. The round trip ratio below runs the other way.
    state.counters["ratio"] = bestCopy / bestCut;  // throughput of cutting / memcpy
}
BENCHMARK(Ratio_FrameCutting)->Iterations(30)->Unit(benchmark::kMillisecond);

// --- through the network manager -------------------------------------------

// Sends back every byte it reads, on each connection, on one thread of its own.
class EchoServer {
  public:
    // Port 0 lets the system pick a free port, which port() reads back. The acceptor already
    // listens when the constructor returns, so a client may connect at once.
    EchoServer() : acceptor_(context_, {asio::ip::make_address("127.0.0.1"), 0}) {
        // The first accept must be pending before the thread starts, because run() returns as soon
        // as the context has no work.
        Accept();
        thread_ = std::thread([this] { context_.run(); });
    }
    ~EchoServer() {
        // An accept is normally still pending, so run() would not return by itself. The join must
        // finish before the members go, since the handlers use them.
        context_.stop();
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

  private:
    // A connection has no owner but its pending handler, which holds a shared pointer to it. When
    // a read or write fails, end of stream included, no new operation starts, the last pointer
    // goes and the socket closes.
    struct Connection : std::enable_shared_from_this<Connection> {
        explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
        void Read() {
            socket.async_read_some(asio::buffer(buffer),
                                   [self = shared_from_this()](asio::error_code ec, size_t n) {
                                       if (!ec) self->Write(n);
                                   });
        }
        // async_write completes after all n bytes are sent, and only then does the next read
        // start, so the one buffer is never overwritten while it is being sent.
        void Write(size_t n) {
            asio::async_write(socket, asio::buffer(buffer, n),
                              [self = shared_from_this()](asio::error_code ec, size_t) {
                                  if (!ec) self->Read();
                              });
        }
        asio::ip::tcp::socket socket;
        char buffer[64 * 1024];
    };
    void Accept() {
        acceptor_.async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            // Without this, Nagle's algorithm could hold back small echoes and the round trips
            // would measure that delay.
            socket.set_option(asio::ip::tcp::no_delay(true));
            // The connection must be created by make_shared, as Read calls shared_from_this, which
            // throws when no shared pointer owns the object.
            std::make_shared<Connection>(std::move(socket))->Read();
            Accept();
        });
    }

    // Declared before the acceptor, which is built on it, and therefore destroyed after it.
    asio::io_context context_;
    asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
};

// A network manager on a frame loop, connected to the echo server, with
// "Network.Response" in Lua counting and checking the order.
class Loop {
  public:
    Loop() {
        engine::Console::SetEcho(false);
        client::AppConst::msgCacheLimit = 50;
        client::AppConst::connectTimeOut = 5;
        engine::lua::BindFunction(vm, "Answered", [this](bool inOrder) {
            ++answered;
            outOfOrder += !inOrder;
        });
        // After a gap the expected index restarts from the one received, so one loss counts once:
        // with 0, 1, 3, 4 the 3 is out of order and the 4 is in order again. Code -1 counts as an
        // answer without touching the sequence; the constructor waits for the first answer and
        // then resets the count.
        vm.DoString(R"(
            local next = 0
            Network = {}
            function Network.Response(code, body)
                if code == -1 then return Answered(true) end
                local index = tonumber(body:sub(1, 8))
                local inOrder = index == next
                next = index + 1
                Answered(inOrder)
            end
        )",
                    "bench scripts");
        manager = object->AddComponent<client::NetworkManager>();
        manager->Init([this](const std::string& name) { return vm.GetFunction(name); });
        manager->SendConnect("127.0.0.1", std::to_string(server.port()));
        WaitFor(1);
        answered = 0;
    }
    // The object goes first, while the Lua state, the player and the server it works with still
    // exist; the members follow in reverse order.
    ~Loop() { engine::Object::DestroyImmediate(object); }

    // Eight zero-padded digits, which the Lua side parses back, plus 92 filler bytes make a body
    // of 100 bytes. Here 100 is the size of the body, not of the whole frame as in FrameStream.
    static std::string Body(int index) {
        char head[16];
        std::snprintf(head, sizeof head, "%08d", index);
        return std::string(head) + std::string(kFrameBytes - 8, 'm');
    }
    // The count is the total since connecting, not a number of further answers. After 30 seconds
    // the wait gives up silently, so callers compare answered themselves.
    void WaitFor(long count) {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (answered < count && Clock::now() < end) player.Frame();
    }

    EchoServer server;
    engine::Player player;
    engine::lua::LuaState vm;
    engine::SceneObject* object = engine::SceneObject::Create("Network");
    client::NetworkManager* manager = nullptr;
    long answered = 0;
    long outOfOrder = 0;
};

// The same server, a bare blocking asio client: write the frame, read the echo.
class BareClient {
  public:
    explicit BareClient(int port) : socket_(context_) {
        socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        socket_.set_option(asio::ip::tcp::no_delay(true));
    }
    void RoundTrip(const std::string& body) {
        const std::string frame = devserver::Encode(100, 0, 0, body);
        asio::write(socket_, asio::buffer(frame));
        // Blocks until as many bytes as were sent have come back. The frame must fit the 256-byte
        // reply buffer, or the rest of the echo would stay in the socket for the next call.
        asio::read(socket_, asio::buffer(reply_, frame.size()));
    }

  private:
    asio::io_context context_;
    asio::ip::tcp::socket socket_;
    char reply_[256] = {};
};

void Ratio_RoundTrip(benchmark::State& state) {
    Loop loop;
    BareClient bare(loop.server.port());
    constexpr int kBatch = 50;
    double bestBare = 1e300, bestManager = 1e300;
    // Runs on across iterations because the Lua side expects one unbroken sequence; restarting it
    // per batch would count as out of order.
    int index = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // The body is built inside the timed loop here too, so both sides pay for formatting it.
        for (int i = 0; i < kBatch; ++i) bare.RoundTrip(Loop::Body(0));
        bestBare = std::min(bestBare, NanosSince(start) / kBatch);

        start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            loop.manager->Send(100, Loop::Body(index++));
            // Each message waits for its answer before the next is sent, so this measures latency
            // without overlap between messages.
            loop.WaitFor(index);
        }
        bestManager = std::min(bestManager, NanosSince(start) / kBatch);
    }
    if (loop.answered != index || loop.outOfOrder)
        state.SkipWithError("answers lost or out of order");
    state.counters["bare_us"] = bestBare / 1000;
    state.counters["manager_us"] = bestManager / 1000;
    // At 50,000 ns per round trip this gives 20,000, the rate with one message under way at a
    // time.
    state.counters["frames_per_s"] = 1e9 / bestManager;
    state.counters["ratio"] = bestManager / bestBare;
}
BENCHMARK(Ratio_RoundTrip)->Iterations(200)->Unit(benchmark::kMillisecond);

void TenThousandInOneFrame(benchmark::State& state) {
    constexpr int kMessages = 10000;
    Loop loop;
    loop.manager->SetIgnoreMsg("");
    int sent = 0;
    double best = 1e300;
    for (auto _ : state) {
        const auto start = Clock::now();
        // No frame runs between the sends; the player first advances in WaitFor. The time thus
        // covers building, sending and delivering the whole burst.
        for (int i = 0; i < kMessages; ++i) loop.manager->Send(100, Loop::Body(sent++));
        loop.WaitFor(sent);
        best = std::min(best, NanosSince(start) / kMessages);
    }
    if (loop.answered != sent || loop.outOfOrder)
        state.SkipWithError("answers lost or out of order");
    // Summed over all iterations: five bursts of 10,000 give 50,000 when nothing is lost.
    state.counters["delivered_in_order"] = double(loop.answered - loop.outOfOrder);
    state.counters["ns_per_message"] = best;
}
BENCHMARK(TenThousandInOneFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CounterReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Keys join a benchmark's function name and a counter name with a dot, so renaming either
    // means changing the key here. The limits are just printed; the exit code does not depend on
    // them.
    auto value = [&](const std::string& key) { return reporter.value(key); };
    std::printf("ratio frame cutting throughput / memcpy  %.2fx (at least 0.3x)\n",
                value("Ratio_FrameCutting.ratio"));
    std::printf("ratio round trip latency / bare asio     %.2fx (at most 1.2x), %.0f frames/s\n",
                value("Ratio_RoundTrip.ratio"), value("Ratio_RoundTrip.frames_per_s"));
    std::printf("10,000 messages in one frame             %.0f ns per message\n",
                value("TenThousandInOneFrame.ns_per_message"));
    benchmark::Shutdown();
    return 0;
}
