/*
 * Drives NetworkManager against a DevServer whose JSON rules decide how frames are answered, and
 * compares the script events, the server's log and the manager's own status, counters and cache.
 * Many tests set netStatus directly, because the same connection or loss takes a different path in
 * each status. Numbered messages get a cid and a cached copy, from which SendCache resends what
 * the server has not confirmed. Sockets work in real time while the connect time-out follows the
 * simulated clock, so each wait must choose whether frames may run.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "client/network/NetStatus.h"
#include "tests/client/network/NetworkFixture.h"
#include "tests/support/DevServer.h"
#include "tests/support/NameLookups.h"

namespace client::testing {
namespace {

using nlohmann::json;
using test_support::DevServer;

// Makes the server log frames without answering them, so no echo mixes into the events.
const json kIgnoreAll = {{"rules", json::array({{{"id", "*"}, {"action", "ignore"}}})}};

// The frames the game server logged, as "id/cid/sid" (of one connection, or all).
std::string Frames(const DevServer& server, int connection = 0) {
    std::string out;
    for (const auto& line : server.log()) {
        // Connection 0 stands for no filter. The event is compared first, so the connection number
        // matters for frame lines only.
        if (line["event"] != "frame" || (connection && line["conn"] != connection)) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(line["id"].get<int>()) + "/" +
               std::to_string(line["cid"].get<int>()) + "/" +
               std::to_string(line["sid"].get<int>());
    }
    return out;
}

size_t Count(const DevServer& server, const std::string& event) {
    size_t n = 0;
    for (const auto& line : server.log()) n += line["event"] == event;
    return n;
}

std::string CachedCids(const NetworkManager& manager) {
    std::string out;
    for (const auto& m : manager.msgList()) out += (out.empty() ? "" : " ") + std::to_string(m.cid);
    return out;
}

class NetworkManagerTest : public NetworkFixture {
  protected:
    void Connect(const DevServer& server) {
        manager->SendConnect("127.0.0.1", std::to_string(server.gamePort()));
    }
    // A first connection, through to its status step.
    void ConnectAndSettle(const DevServer& server) {
        // The event text and the settled status belong to the same frame, so the status can be
        // checked right after the wait. The record is emptied so that a test's own events start
        // from nothing.
        Connect(server);
        ASSERT_TRUE(RunUntilEvents("-1@6"));
        ASSERT_EQ(manager->netStatus.load(), NetStatus::None);
        vm.DoString("Network.events = {}", "reset");
    }
    bool WaitForFrames(const DevServer& server, const std::string& expected, int connection = 0) {
        return RunUntil([&] { return Frames(server, connection) == expected; });
    }
};

TEST_F(NetworkManagerTest, ConnectionEventSeesTheJustConnectedStatusThenTheStatusStepSettles) {
    DevServer server;
    struct Row {
        int32_t from;
        const char* event;
        int32_t after;
    };
    // From None the script sees status 6 during the event, and the status falls back to None. From
    // OnReconnect it sees 3 and ends in WaitReconnect, where a resend is expected next.
    for (const Row& row : {Row{NetStatus::None, "-1@6", NetStatus::None},
                           Row{NetStatus::OnReconnect, "-1@3", NetStatus::WaitReconnect}}) {
        SCOPED_TRACE(row.from);
        vm.DoString("Network.events = {}", "reset");
        manager->netStatus = row.from;
        Connect(server);
        EXPECT_EQ(manager->runningTaskCount(), 1u);  // the connect time-out
        ASSERT_TRUE(RunUntilEvents(row.event));
        EXPECT_EQ(manager->netStatus.load(), row.after);
        // The time-out task must end with the connection, or it would connect again later.
        EXPECT_EQ(manager->runningTaskCount(), 0u);
        EXPECT_TRUE(socket().connected());
    }
}

TEST_F(NetworkManagerTest, ConnectionInStatusLoginOrWaitReconnectIsNeitherReadNorAnnounced) {
    DevServer server(json{{"onConnect", json::array({{{"id", 3}, {"body", "hi"}}})}});
    for (int32_t status : {NetStatus::Login, NetStatus::WaitReconnect}) {
        SCOPED_TRACE(status);
        // The log runs on across both rounds, so the count is taken relative to its start.
        const size_t before = Count(server, "connect");
        manager->netStatus = status;
        Connect(server);
        ASSERT_TRUE(RunUntil([&] { return Count(server, "connect") == before + 1; }));
        // The condition never holds on purpose: this only lets frames run for about 40 ms, time
        // enough for the server's greeting to show up if it were read.
        for (int i = 0; i < 20; ++i) RunUntil([] { return false; }, std::chrono::milliseconds(2));
        EXPECT_EQ(Events(), "");
        EXPECT_EQ(manager->netStatus.load(), status);
    }
}

TEST_F(NetworkManagerTest, SendWithoutConnectionReconnectsOnlyFromConnectedStates) {
    struct Row {
        int32_t from;
        int32_t after;
        int reconnects;
    };
    // OnReconnect makes no second call because a reconnect is already under way. None and
    // WaitToDlgLogin also stay as they are, while the other four states move to OnReconnect and
    // call the script once.
    const Row rows[] = {
        {NetStatus::None, NetStatus::None, 0},
        {NetStatus::Login, NetStatus::OnReconnect, 1},
        {NetStatus::OnReconnect, NetStatus::OnReconnect, 0},
        {NetStatus::NeedStopReconnect, NetStatus::OnReconnect, 1},
        {NetStatus::WaitReconnect, NetStatus::OnReconnect, 1},
        {NetStatus::WaitToDlgLogin, NetStatus::WaitToDlgLogin, 0},
        {NetStatus::NeedStopConnect, NetStatus::OnReconnect, 1},
    };
    // An empty ignore set still switches numbering on, and without numbering no copy would be
    // cached for the check below.
    manager->SetIgnoreMsg("");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        const int before = Reconnects();
        const size_t cached = manager->msgList().size();
        manager->netStatus = row.from;
        // The connection was never opened, so this send fails at once and the status it started
        // from decides what happens.
        manager->Send(100, "x");
        EXPECT_EQ(manager->netStatus.load(), row.after);
        EXPECT_EQ(Reconnects() - before, row.reconnects);
        EXPECT_EQ(manager->msgList().size(), cached + 1);  // the copy stays for a resend

        // 1811 changes nothing at all.
        manager->netStatus = row.from;
        manager->Send(NetworkManager::QUIET_MSG_ID, "x");
        EXPECT_EQ(manager->netStatus.load(), row.from);
        EXPECT_EQ(Reconnects() - before, row.reconnects);
    }
}

TEST_F(NetworkManagerTest, IgnoreSetDecidesWhatIsNumberedAndCached) {
    DevServer server(kIgnoreAll);
    ConnectAndSettle(server);
    manager->Send(10, "a");  // no ignore set yet: nothing is numbered
    manager->Send(11, "b");
    EXPECT_EQ(manager->cid, 0);
    // From here message 10 gets cid 1 and is cached. 11 and 12 are ignored: they go out carrying
    // the current cid 1 but neither raise it nor enter the cache.
    manager->SetIgnoreMsg("11, 12");
    manager->Send(10, "c");
    manager->Send(11, "d");
    manager->Send(12, "e");
    // Replaces the earlier set instead of adding to it, so 11 is numbered now and gets cid 2.
    manager->SetIgnoreMsg("");
    manager->Send(11, "f");
    manager->Send(NetworkManager::QUIET_MSG_ID, "g");
    EXPECT_EQ(manager->cid, 2);
    EXPECT_EQ(CachedCids(*manager), "1 2");
    // Each entry is id/cid/sid. The quiet message is sent with the current cid 2 but gets no
    // number, no cached copy and, as the log below shows, no console line.
    ASSERT_TRUE(WaitForFrames(server, "10/0/0 11/0/0 10/1/0 11/1/0 12/1/0 11/2/0 1811/2/0"));
    EXPECT_EQ(
        console.texts(engine::LogLevel::Info),
        (std::vector<std::string>{
            "<NetworkManager> 发送协议: 10, cid = 0", "<NetworkManager> 发送协议: 11, cid = 0",
            "<NetworkManager> 发送协议: 10, cid = 1", "<NetworkManager> 发送协议: 11, cid = 1",
            "<NetworkManager> 发送协议: 12, cid = 1", "<NetworkManager> 发送协议: 11, cid = 2"}));

    // Entries are taken in order until one fails to parse: 1 is already in the set when x throws,
    // and 2 is never reached.
    EXPECT_THROW(manager->SetIgnoreMsg("1,x,2"), std::invalid_argument);
    EXPECT_TRUE(manager->IgnoreMsg(1));
    EXPECT_FALSE(manager->IgnoreMsg(2));
}

TEST_F(NetworkManagerTest, CacheKeepsTheNewestUpToTheLimit) {
    struct Row {
        int limit;
        int sends;
        size_t kept;
        int oldest;
    };
    // With limit 3 and five sends, cids 1 and 2 are pushed out and 3, 4 and 5 remain. Limit 0
    // keeps nothing, so there is no front or back to look at.
    for (const Row& row : {Row{50, 51, 50, 2}, Row{0, 3, 0, 0}, Row{3, 5, 3, 3}}) {
        SCOPED_TRACE(row.limit);
        AppConst::msgCacheLimit = row.limit;
        // Logging out sets the cid back to 0 and empties the cache, so in each row the last cid
        // equals the number of sends.
        manager->OnServerLoignOut();
        manager->SetIgnoreMsg("");
        for (int i = 0; i < row.sends; ++i) manager->Send(200 + i, "m");
        ASSERT_EQ(manager->msgList().size(), row.kept);
        if (row.kept) {
            EXPECT_EQ(manager->msgList().front().cid, row.oldest);
            EXPECT_EQ(manager->msgList().back().cid, row.sends);
        }
    }
}

TEST_F(NetworkManagerTest, SendCacheResendsExactlyTheEntriesAfterTheServersCidWithSidZero) {
    DevServer server(json{
        {"rules",
         json::array({{{"id", 99}, {"action", "ack"}, {"replies", json::array({{{"id", 98}}})}},
                      {{"id", "*"}, {"action", "ignore"}}})}});
    ConnectAndSettle(server);
    // 99 is sent without a number, which leaves cids 1 to 5 for the messages that follow.
    manager->SetIgnoreMsg("99");
    manager->Send(99, "");  // the answer's header brings sid 1
    ASSERT_TRUE(RunUntilEvents("98:"));
    // Sent with the sid 1 learned from the answer, 101 to 105 get cids 1 to 5.
    for (int i = 1; i <= 5; ++i) manager->Send(100 + i, std::string(size_t(i), 'x'));
    console.Clear();
    // The server has confirmed cid 3, so 104 and 105 go out again with their old cids 4 and 5.
    // Their sid is 0 this time, where the first sending carried 1.
    manager->SendCache(3);
    EXPECT_EQ(manager->netStatus.load(), NetStatus::Login);
    ASSERT_TRUE(
        WaitForFrames(server, "99/0/0 101/1/1 102/2/1 103/3/1 104/4/1 105/5/1 104/4/0 105/5/0"));
    EXPECT_EQ(console.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"<NetworkManager> 重发协议: 104, 客户端cid = 4",
                                        "<NetworkManager> 重发协议: 105, 客户端cid = 5"}));
    EXPECT_EQ(manager->msgList().size(), 5u);  // a resend keeps the cache

    manager->OnServerLoignOut();
    EXPECT_EQ(manager->cid, 0);
    EXPECT_EQ(manager->sid.load(), 0);
    EXPECT_TRUE(manager->msgList().empty());
}

TEST_F(NetworkManagerTest, ServerCloseTakesTheConnectionLostPathAndTheCacheFillsTheGap) {
    // Only connection 1 is closed after one frame; the second one stays open for the resend.
    DevServer server(json{{"closeAfter", {{"1", 1}}}});
    ConnectAndSettle(server);
    manager->SetIgnoreMsg("");
    // The cache is still empty, so this resends nothing and only sets the status to Login. In
    // status None the loss would not be repaired.
    manager->SendCache(0);  // logged in
    manager->Send(5, "a");  // echoed, then the server closes
    // Noticed by the read, with no send needed, after the frame before it.
    ASSERT_TRUE(RunUntil([&] { return Reconnects() == 1; }));
    EXPECT_EQ(Events(), "5:a");
    EXPECT_EQ(manager->netStatus.load(), NetStatus::OnReconnect);
    EXPECT_FALSE(socket().connected());
    manager->Send(6, "b");  // dropped while reconnecting, kept in the cache
    EXPECT_EQ(Reconnects(), 1);

    Connect(server);
    ASSERT_TRUE(RunUntilEvents("5:a -1@3"));
    EXPECT_EQ(manager->netStatus.load(), NetStatus::WaitReconnect);
    // The server has seen cid 1, so only message 6 with cid 2 is sent, which closes the gap left
    // by the failed send.
    manager->SendCache(1);
    ASSERT_TRUE(RunUntilEvents("5:a -1@3 6:b"));
    EXPECT_EQ(Frames(server, 1), "5/1/0");
    EXPECT_EQ(Frames(server, 2), "6/2/0");
}

TEST_F(NetworkManagerTest, ALossBeforeLoginRepairsNothing) {
    DevServer server(json{{"closeAfter", 1}});
    ConnectAndSettle(server);  // status 0: not logged in
    manager->Send(5, "a");
    // Waits for both, since the echo has to be delivered and the loss noticed before the absence
    // of a reconnect means anything.
    ASSERT_TRUE(RunUntil([&] { return Events() == "5:a" && !socket().connected(); }));
    for (int i = 0; i < 5; ++i) player.Frame();
    EXPECT_EQ(Reconnects(), 0);
    EXPECT_EQ(manager->netStatus.load(), NetStatus::None);
}

TEST_F(NetworkManagerTest, ASilentServerPastTheIdleLimitIsALostConnection) {
    // Set before connecting, so that the limit already applies to the new socket.
    AppConst::readIdleTimeOut = 1;
    DevServer server;
    ConnectAndSettle(server);
    manager->netStatus = NetStatus::Login;
    ASSERT_TRUE(RunUntil([&] { return Reconnects() == 1; }));
    EXPECT_EQ(manager->netStatus.load(), NetStatus::OnReconnect);
}

// This process's TCP socket connected to the port, or -1.
int SocketTo(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        // getpeername fails for files and unconnected sockets, which are skipped that way. It also
        // overwrites length, so that is set anew for each descriptor. The port arrives in network
        // byte order and needs ntohs before the comparison.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            return fd;
    }
    return -1;
}

TEST_F(NetworkManagerTest, TheGameConnectionProbesAPeerThatWentAwayWithoutAWord) {
    DevServer server;
    ConnectAndSettle(server);
    const int fd = SocketTo(server.gamePort());
    ASSERT_GE(fd, 0);
    int on = 0;
    socklen_t length = sizeof on;
    // With keep-alive on, TCP itself probes an idle peer, so one that vanished without closing is
    // found even if nothing is sent.
    ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, &length), 0);
    EXPECT_EQ(on, 1);
}

TEST_F(NetworkManagerTest, ASlowNameServerNeverHoldsUpAFrame) {
    DevServer server;
    // Holds the lookup of this one name until Release, standing in for a slow name server.
    test_support::NameLookups lookups("slow.test");
    manager->SendConnect("slow.test", std::to_string(server.gamePort()));
    ASSERT_TRUE(RunUntil([&] { return lookups.waiting(); }));
    int frames = 0;
    // The counter rises at each check, so 29 frames run before it reaches 30. A blocking lookup
    // would stop the loop inside one of them and the wait would fail.
    ASSERT_TRUE(RunUntil([&] { return ++frames == 30; }));
    EXPECT_TRUE(lookups.waiting());  // frames went on while the lookup waited
    EXPECT_EQ(Events(), "");
    lookups.Release();
    EXPECT_TRUE(RunUntilEvents("-1@6"));
}

TEST_F(NetworkManagerTest, AnUnknownHostIsReportedLaterWithoutHoldingTheFrame) {
    // The .invalid domain is reserved and does not resolve, so the failure does not depend on the
    // network.
    manager->SendConnect("no-such-host.invalid", "1");
    // Resolved on the I/O thread; the line comes through a later frame.
    ASSERT_TRUE(RunUntil([&] { return console.Contains("host invalid"); }));
    EXPECT_FALSE(socket().connected());
    EXPECT_EQ(Events(), "");
}

// AddressSanitizer keeps freed memory in quarantine, so resident memory
// grows with what passed through, not with what is held.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GC_FREED_MEMORY_QUARANTINED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(GC_FREED_MEMORY_QUARANTINED)
// Clang announces the sanitizer through __has_feature and GCC through this macro. The guard keeps
// the definition single where a compiler offers both.
#define GC_FREED_MEMORY_QUARANTINED 1
#endif

// Resident memory of this process.
std::size_t ResidentBytes() {
    // The first two fields of statm are total and resident size in pages, so the second is
    // multiplied by the page size. If the file cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

TEST_F(NetworkManagerTest, AFloodArrivesWholeAndInOrderAtABoundedPaceAndMemory) {
    constexpr int kFrames = 100000;
    constexpr int kBody = 1000;  // about 100 MB in all
    DevServer server(json{{"rules", json::array({{{"id", 7},
                                                  {"action", "flood"},
                                                  {"count", kFrames},
                                                  {"size", kBody},
                                                  {"reply", 70}}})}});
    AppConst::maxMessagesPerFrame = 200;
    AppConst::maxQueuedBytes = 1 << 20;
    // Replaces the recording function by one that only counts flood messages; 100000 recorded
    // bodies would swamp the memory measurement. Each body must be 1000 bytes long and begin with
    // its sequence number, so a lost, repeated or reordered message shows up in bad. Other codes
    // still go to the old function, which ConnectAndSettle relies on.
    vm.DoString(R"(
        Flood = { next = 0, bad = 0, frame = 0 }
        local record = Network.Response
        function Network.Response(code, body)
            if code ~= 70 then return record(code, body) end
            if #body ~= 1000 or tonumber(body:match("^%d+")) ~= Flood.next then
                Flood.bad = Flood.bad + 1
            end
            Flood.next = Flood.next + 1
            Flood.frame = Flood.frame + 1
        end
    )",
                "flood counter");
    // Init runs again so that the manager takes up the replaced Network.Response.
    manager->Init([this](const std::string& name) { return vm.GetFunction(name); });
    ConnectAndSettle(server);
    // Read only in the last check, which is left out under AddressSanitizer; the attribute
    // prevents an unused-variable warning there.
    [[maybe_unused]] const std::size_t before = ResidentBytes();
    manager->Send(7, "");
    int mostInAFrame = 0, frames = 0;
    std::size_t mostQueued = 0, mostResident = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool whole = RunUntil(
        [&] {
            // The condition runs once between two frames, which makes it the place to sample.
            // Flood.frame is read and then zeroed, so it holds the messages of a single frame, and
            // 100000 messages at up to 200 each need at least 500 frames.
            ++frames;
            mostInAFrame = std::max(mostInAFrame, vm.GetValue("Flood.frame").As<int>());
            vm.DoString("Flood.frame = 0", "next frame");
            mostQueued = std::max(mostQueued, NetworkManager::queuedBytes());
            mostResident = std::max(mostResident, ResidentBytes());
            return vm.GetValue("Flood.next").As<int>() == kFrames;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(whole) << vm.GetValue("Flood.next").As<int>() << " of " << kFrames;
    EXPECT_EQ(vm.GetValue("Flood.bad").As<int>(), 0);
    EXPECT_LE(mostInAFrame, 200);
    // Frames kept coming through the flood: a starved frame loop manages a
    // few per second at best, this one hundreds (at least the 500 the
    // delivery bound asks for).
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(frames / seconds, 20.0) << frames << " frames in " << seconds << " s";
    // The bound, plus the one read that crossed it with the frame it completed.
    EXPECT_LE(mostQueued, std::size_t(AppConst::maxQueuedBytes) + SocketClient::MAX_READ + kBody);
#ifndef GC_FREED_MEMORY_QUARANTINED
    // Far below the 100 MB sent (about 1.5 MB measured): the rest waited in
    // TCP's flow control.
    EXPECT_LT(mostResident - std::min(mostResident, before), std::size_t(32) << 20);
#endif
}

TEST_F(NetworkManagerTest, BytesLeftFromAClosedConnectionDoNotReachTheNextOne) {
    // The reply would be 26 bytes, 16 of header and 10 of body. Cut at 20, it leaves a complete
    // header and four body bytes in the receive buffer.
    const json cut = {{"id", 9},
                      {"action", "ack"},
                      {"replies", json::array({{{"id", 90}, {"body", "0123456789"}}})},
                      {"truncate", 20}};
    DevServer server(json{{"rules", json::array({cut})}});
    ConnectAndSettle(server);
    manager->netStatus = NetStatus::Login;
    manager->Send(9, "");
    ASSERT_TRUE(RunUntil([&] { return !socket().connected(); }));
    // Brings the status to OnReconnect, which the next connection shows as -1@3.
    manager->ReConnect();
    Connect(server);
    ASSERT_TRUE(RunUntilEvents("-1@3"));
    // If the old 20 bytes were kept, the first six bytes of this echo would complete message 90
    // and the rest would be read as a broken header.
    manager->Send(5, "abc");
    ASSERT_TRUE(RunUntilEvents("-1@3 5:abc"));
}

TEST_F(NetworkManagerTest, LengthBelowTheHeaderClosesTheConnectionCleanly) {
    DevServer server(
        json{{"rules", json::array({{{"id", 8}, {"action", "badLength"}, {"length", 8}}})}});
    ConnectAndSettle(server);
    manager->netStatus = NetStatus::Login;
    manager->Send(8, "");
    ASSERT_TRUE(RunUntil([&] { return !socket().connected(); }));
    EXPECT_TRUE(console.Contains("frame length out of range"));
    EXPECT_EQ(Events(), "");
    manager->Send(5, "x");
    // One reconnect in total: the loss and the failed send must not each start their own.
    EXPECT_EQ(Reconnects(), 1);
}

TEST_F(NetworkManagerTest, ConnectTimeOutRetriesOnTheSimulatedClockUntilAConnectionCompletes) {
    DevServer server;
    AppConst::connectTimeOut = 2;           // 120 frames of 1/60 s
    manager->netStatus = NetStatus::Login;  // connections complete without changing it
    Connect(server);
    // Waits in real time only: frames would move the simulated clock on.
    auto connects = [&](size_t n) {
        // The final comparison is for equality, so a connection too many fails as well as one too
        // few.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Count(server, "connect") < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Count(server, "connect") == n;
    };
    ASSERT_TRUE(connects(1));
    // Two frames short of the limit. The sleep gives a connection made too early time to appear in
    // the server's log.
    player.RunFrames(118);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Count(server, "connect"), 1u);
    // 118 + 3 = 121 frames passes the 120 of the time-out. In status Login the first connection
    // was not announced, so the time-out is still running and tries again.
    player.RunFrames(3);
    ASSERT_TRUE(connects(2));
    manager->netStatus = NetStatus::None;  // the next retry's connection counts
    player.RunFrames(120);
    ASSERT_TRUE(RunUntilEvents("-1@6"));
    EXPECT_EQ(manager->runningTaskCount(), 0u);
    // 600 frames are 10 simulated seconds, five times the limit, so a time-out left running would
    // have connected again.
    player.RunFrames(600);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Count(server, "connect"), 3u);
}

TEST_F(NetworkManagerTest, HttpCallsTakeTheParametersOnceAndAnswerThroughTheScripts) {
    DevServer server;
    const auto param = vm.GetValue("Param");
    manager->AddHttpParam("a", "1", true);
    manager->AddHttpParam("b", "2", false);
    // A repeated name throws and keeps the first value: the request below still sends a=1.
    EXPECT_THROW(manager->AddHttpParam("a", "3", false), std::invalid_argument);
    manager->HttpGet(7, server.httpUrl("/echo/query"), true, param);
    manager->HttpGet(8, server.httpUrl("/echo/query"), false, {});  // the map was emptied
    manager->AddHttpParam("k", "v w", true);
    manager->HttpPostForm(9, server.httpUrl("/echo/form"), param);
    manager->AddHttpParam("kept", "1", true);
    // The JSON request neither sends nor empties the stored parameters, so kept remains for the
    // next call that takes them.
    manager->HttpPostJson(10, server.httpUrl("/echo/json"), R"({"x":1})", param);
    manager->HttpGet(11, server.httpUrl("/status/404"), false, param);  // "kept" goes with it
    std::vector<std::string> lines;
    ASSERT_TRUE(RunUntil([&] {
        lines.clear();
        std::istringstream in(Http());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines.size() == 5;
    }));
    // The five requests overlap and may finish in any order. Sorting compares text, which is why
    // 10 comes before 7.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0|10|text/json|{\"x\":1}|false|same",
                         "0|7|a=1&b=2|true|same",
                         "0|8||false|nil",
                         "0|9|application/x-www-form-urlencoded|k=v+w|false|same",
                         "1|11|HTTP 404|false|same",
                     }));
}

TEST_F(NetworkManagerTest, HttpAnswerStillComesWhenAConnectionCompletesMeanwhile) {
    DevServer server;
    manager->HttpGet(1, server.httpUrl("/slow?ms=300"), false, {});
    Connect(server);
    ASSERT_TRUE(RunUntilEvents("-1@6"));
    // The finished connection ends its own time-out task; ending the manager's other tasks too
    // would lose this answer.
    ASSERT_TRUE(RunUntil([&] { return Http() == "0|1|slow|false|nil"; }));
}

TEST_F(NetworkManagerTest, CatchTargetNamesTheLastShownMessage) {
    std::vector<int> seen;
    manager->catchCB = [&](int index) { seen.push_back(index); };
    manager->CatchTarget();
    manager->AddShowMsg("{}");
    manager->AddShowMsg("{\"a\":1}");
    manager->CatchTarget();
    // -1 stands for no message shown yet. After two messages the index is 1, as counting starts at
    // 0.
    EXPECT_EQ(seen, (std::vector<int>{-1, 1}));
}

TEST_F(NetworkManagerTest, DestructionEmptiesTheClassWideQueue) {
    // The queue belongs to the class and not to one manager, so without clearing it on destruction
    // the next manager would deliver this event.
    NetworkManager::AddEvent(5, std::string("stale"));
    engine::Object::DestroyImmediate(manager);
    EXPECT_TRUE(console.Contains("<NetworkManager> OnDestroy!"));
    // The pointer is set again because the fixture's Status function and socket() go through it.
    manager = object->AddComponent<NetworkManager>();
    manager->Init([this](const std::string& name) { return vm.GetFunction(name); });
    player.Frame();
    EXPECT_EQ(Events(), "");
}

}  // namespace
}  // namespace client::testing
