#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/base/Manager.h"
#include "client/network/HttpClient.h"
#include "client/network/NetworkEvents.h"
#include "engine/lua/Reference.h"

namespace client {

class SocketClient;

// A message in the resend cache.
struct MsgInfo {
    int cid = 0;
    int msgId = 0;
    std::string buffer;
};

// The scripts' way to the game server and to HTTP services: numbers and
// caches outgoing messages, carries frames from the I/O thread to
// "Network.Response" on the main thread, keeps the connection status.
class NetworkManager : public Manager<NetworkManager> {
  public:
    using FunctionLookup = std::function<engine::lua::LuaFunction(const std::string& name)>;
    using Param = HttpClient::Param;
    using Event = NetworkEvent;
    using EventBatch = NetworkEventBatch;

    static constexpr int QUIET_MSG_ID = 1811;  // never numbered, cached or logged

    std::string_view TypeName() const override { return "NetworkManager"; }

    // Written by the I/O thread too, hence atomic.
    std::atomic<std::int32_t> netStatus{0};
    int cid = 0;
    std::atomic<std::int32_t> sid{0};
    std::vector<std::string> msgShowList;
    std::optional<std::map<int, bool>> ignoreMsgs;
    std::function<void(int)> catchCB;

    // Creates the socket client and binds the three script functions through
    // the Lua manager.
    void Init();
    // The same, with the functions found by lookup.
    void Init(const FunctionLookup& lookup);

    void SetIgnoreMsg(const std::string& str);
    bool IgnoreMsg(int msgID) const;
    // Any thread.
    static void AddEvent(int code, std::optional<std::string> data);
    // Any thread: the batch's events in their order, behind those queued.
    static void AddEvents(EventBatch batch);
    // I/O thread, when a connection completes: moves the status to just
    // connected (2 to 3, 0 to 6) and queues CONNECT, both under the queue's
    // lock; false, and nothing queued, for any other status.
    static bool AddConnectEvent(std::atomic<std::int32_t>& status);
    // I/O thread: the read chain of the connection that ended as `generation`
    // stopped; the dispatch runs the reconnect reaction in order behind the
    // frames read before it, unless a newer connection has started since.
    static void AddConnectionLost(std::uint64_t generation);
    // Any thread: the undelivered frames hold more than AppConst.maxQueuedBytes.
    static bool QueueFull();
    static std::size_t queuedBytes() { return _queuedBytes.load(std::memory_order_acquire); }
    // Empties the queue and returns what it held, oldest first: for consumers
    // of the receive path that run without a frame loop (benchmarks, fuzzing).
    static std::deque<Event> DrainEvents();
    void SendConnect(const std::string& host, const std::string& port);
    void ReConnect();
    void Send(int msgID, std::string_view buffer);
    void CacheMsg(int msgID, std::string_view bytes);
    void SendCache(int serCID);
    void OnServerLoignOut();
    void AddHttpParam(const std::string& key, const std::string& value, bool isNew);
    void HttpGet(int msgID, const std::string& url, bool dontDecode, Param param);
    void HttpPostForm(int msgID, const std::string& url, Param param);
    void HttpPostJson(int msgID, const std::string& url, const std::string& json, Param param);
    void HttpResponse(int error, int msgID, const std::string& response, bool dontDecode,
                      const Param& param);
    void AddShowMsg(const std::string& jsonStr);
    void CatchTarget();

    const std::deque<MsgInfo>& msgList() const { return _msgList; }
    SocketClient* socket() const { return _socket.get(); }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void Dispatch();
    // Under _lockObject: takes the oldest event.
    Event TakeEvent();
    // The statuses the status step settles: 3, 5 and 6.
    static bool IsJustSet(std::int32_t status);
    // Under _lockObject; true when the status was a just-set one.
    bool StatusStep();
    engine::Task ConnectTimeOut(std::string host, std::string port);
    HttpClient::ResponseDelegate ResponseToScripts();

    std::shared_ptr<SocketClient> _socket;
    engine::lua::LuaFunction _onSocket;
    engine::lua::LuaFunction _onHttp;
    engine::lua::LuaFunction _reConnect;
    std::deque<MsgInfo> _msgList;
    HttpClient::Pairs _httpParamDic;  // in insertion order
    engine::TaskHandle _connectTask;

    static inline std::mutex _lockObject;  // guards _events
    static inline std::deque<EventBatch> _events;
    // Items in _events, written under the lock: lets a frame with nothing
    // to do skip the lock that the I/O thread wants.
    static inline std::atomic<std::size_t> _eventCount{0};
    // Body bytes of the batches in _events, written under the lock.
    static inline std::atomic<std::size_t> _queuedBytes{0};
    // CONNECT events in _events, under the lock: the status step waits for them.
    static inline std::size_t _pendingConnects = 0;
};

}  // namespace client
