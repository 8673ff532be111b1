#include "client/network/NetworkManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/network/NetStatus.h"
#include "client/network/SocketClient.h"
#include "client/scripting/LuaManager.h"
#include "engine/base/ParseNumber.h"
#include "engine/lua/Stack.h"
#include "engine/lua/StackRef.h"
#include "engine/platform/Console.h"

namespace client {

namespace {

// A decimal integer with optional surrounding white space and sign.
int ParseMessageId(std::string_view text) {
    const auto notSpace = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string_view digits = notSpace == std::string_view::npos
                                  ? std::string_view()
                                  : text.substr(notSpace, last - notSpace + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto value = engine::ParseInt<int>(digits);
    if (!value) {
        throw std::invalid_argument("<NetworkManager> SetIgnoreMsg: \"" + std::string(text) +
                                    "\" is not a decimal integer");
    }
    return *value;
}

// Script failures are the scripts' own; the frame goes on.
template <class... A>
void CallScript(const engine::lua::LuaFunction& function, const char* name, const A&... args) {
    try {
        function.Call(args...);
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("<NetworkManager> ") + name + ": " + e.what());
    }
}

}  // namespace

void NetworkManager::OnCreate() {
    Manager::OnCreate();
}

void NetworkManager::Init() {
    Init([](const std::string& name) {
        // Without a LuaManager the callbacks are left as empty functions.
        if (!LuaManager::instance) return engine::lua::LuaFunction();
        return LuaManager::instance->GetFunction(name, true);
    });
}

void NetworkManager::Init(const FunctionLookup& lookup) {
    // Init may run again: the old socket is taken out before its replacement is created.
    if (_socket) _socket->OnRemove();
    // The callback captures this, so it must not run once the manager is gone; OnDestroy therefore
    // removes the socket first.
    _socket = SocketClient::Create({netStatus, sid, [this] { ReConnect(); }});
    _socket->OnRegister();
    _onSocket = lookup("Network.Response");
    _onHttp = lookup("Network.HttpResponse");
    _reConnect = lookup("Network.OnReConnect");
}

void NetworkManager::OnUpdate() {
    Dispatch();
    // Reading stopped at the bound starts again once half of it is free.
    if (_socket && queuedBytes() <= std::size_t(std::max(AppConst::maxQueuedBytes, 0)) / 2)
        _socket->ResumeRead();
}

namespace {

bool IsConnectEvent(const NetworkEventBatch& batch) {
    return !batch.bytes && !batch.connectionLost && batch.items.size() == 1 &&
           batch.items[0].code == Protocal::CONNECT;
}

}  // namespace

NetworkManager::Event NetworkManager::TakeEvent() {
    EventBatch& batch = _events.front();
    const EventBatch::Item& item = batch.items[batch.taken++];
    Event event{item.code,   batch.bytes,          item.offset,
                item.length, batch.connectionLost, batch.generation};
    if (IsConnectEvent(batch)) --_pendingConnects;
    if (batch.taken == batch.items.size()) {
        if (batch.bytes) _queuedBytes.fetch_sub(batch.bytes->size(), std::memory_order_release);
        _events.pop_front();
    }
    _eventCount.fetch_sub(1, std::memory_order_relaxed);
    return event;
}

void NetworkManager::Dispatch() {
    if (_eventCount.load(std::memory_order_acquire) == 0 && !IsJustSet(netStatus.load())) return;
    // A flood waits for later frames, in order, instead of holding this one.
    const int budget = AppConst::maxMessagesPerFrame;
    int delivered = 0;
    for (;;) {
        Event event;
        {
            std::lock_guard lock(_lockObject);
            if (_events.empty() || (budget > 0 && delivered >= budget)) {
                // Under the lock that also covers the I/O thread's status change
                // and its CONNECT event: a just-connected status seen here with
                // no CONNECT waiting has had its event delivered.
                if (_pendingConnects == 0 && StatusStep()) break;
                return;
            }
            event = TakeEvent();
        }
        ++delivered;
        if (event.connectionLost) {
            // Only the loss of the connection still current; a newer one stands.
            if (_socket && _socket->generation() == event.generation) ReConnect();
        } else if (event.hasData()) {
            CallScript(_onSocket, "Network.Response", event.code, event.data());
        } else {
            CallScript(_onSocket, "Network.Response", event.code);
        }
    }
    // Only the retries end: an HTTP request in flight still gets its answer.
    StopTask(_connectTask);
}

bool NetworkManager::IsJustSet(std::int32_t status) {
    return status == NetStatus::WaitToDlgLogin || status == NetStatus::NeedStopConnect ||
           status == NetStatus::NeedStopReconnect;
}

// Moves a just-set status on: 5 and 6 become 0, and 3 becomes 4. Other values stay and give false,
// which leaves the connect retries running.
bool NetworkManager::StatusStep() {
    std::int32_t status = netStatus.load();
    std::int32_t next = status;
    if (status == NetStatus::WaitToDlgLogin || status == NetStatus::NeedStopConnect) {
        next = NetStatus::None;
    } else if (status == NetStatus::NeedStopReconnect) {
        next = NetStatus::WaitReconnect;
    } else {
        return false;
    }
    // The I/O thread only moves the status away from 0 and 2, never from these.
    netStatus.compare_exchange_strong(status, next);
    // True even if the exchange lost to a newer status, since the just-set one was seen and the
    // retries can end.
    return true;
}

bool NetworkManager::AddConnectEvent(std::atomic<std::int32_t>& status) {
    std::lock_guard lock(_lockObject);
    std::int32_t from = NetStatus::OnReconnect;
    if (!status.compare_exchange_strong(from, NetStatus::NeedStopReconnect)) {
        from = NetStatus::None;
        if (!status.compare_exchange_strong(from, NetStatus::NeedStopConnect)) return false;
    }
    _eventCount.fetch_add(1, std::memory_order_release);
    _events.push_back({nullptr, {{Protocal::CONNECT}}});
    ++_pendingConnects;
    return true;
}

void NetworkManager::AddConnectionLost(std::uint64_t generation) {
    EventBatch batch{nullptr, {{0}}};
    batch.connectionLost = true;
    batch.generation = generation;
    AddEvents(std::move(batch));
}

bool NetworkManager::QueueFull() {
    return AppConst::maxQueuedBytes > 0 && queuedBytes() > std::size_t(AppConst::maxQueuedBytes);
}

void NetworkManager::OnDestroy() {
    if (_socket) _socket->OnRemove();
    {
        std::lock_guard lock(_lockObject);
        _events.clear();
        _eventCount.store(0, std::memory_order_relaxed);
        _queuedBytes.store(0, std::memory_order_relaxed);
        _pendingConnects = 0;
    }
    _msgList.clear();
    Debugger::Log("<NetworkManager> OnDestroy!");
    Manager::OnDestroy();
}

void NetworkManager::SetIgnoreMsg(const std::string& str) {
    // From here on the list is set, even if it stays empty, which makes IgnoreMsg look ids up
    // instead of ignoring them all.
    if (ignoreMsgs) {
        ignoreMsgs->clear();
    } else {
        ignoreMsgs.emplace();
    }
    if (str.empty()) return;
    std::string_view rest = str;
    // "1001,1002" gives 1001, then 1002, where no comma is left and the loop ends. An empty piece,
    // as after a trailing comma, makes ParseMessageId throw, and the ids before it stay in the
    // list.
    for (;;) {
        const auto comma = rest.find(',');
        (*ignoreMsgs)[ParseMessageId(rest.substr(0, comma))] = true;
        if (comma == std::string_view::npos) return;
        rest.remove_prefix(comma + 1);
    }
}

// With no list set every message counts as ignored, so Send neither numbers nor caches it.
bool NetworkManager::IgnoreMsg(int msgID) const {
    return !ignoreMsgs || ignoreMsgs->contains(msgID);
}

void NetworkManager::AddEvent(int code, std::optional<std::string> data) {
    // One item spanning the whole payload. The size is read here, before the next line moves the
    // data away.
    EventBatch batch{nullptr, {{code, 0, data ? std::uint32_t(data->size()) : 0}}};
    if (data) batch.bytes = std::make_shared<const std::string>(std::move(*data));
    AddEvents(std::move(batch));
}

void NetworkManager::AddEvents(EventBatch batch) {
    if (batch.items.empty()) return;
    std::lock_guard lock(_lockObject);
    if (IsConnectEvent(batch)) ++_pendingConnects;
    if (batch.bytes) _queuedBytes.fetch_add(batch.bytes->size(), std::memory_order_release);
    _eventCount.fetch_add(batch.items.size(), std::memory_order_release);
    _events.push_back(std::move(batch));
}

std::deque<NetworkManager::Event> NetworkManager::DrainEvents() {
    std::deque<EventBatch> batches;
    {
        std::lock_guard lock(_lockObject);
        batches.swap(_events);
        _eventCount.store(0, std::memory_order_relaxed);
        _queuedBytes.store(0, std::memory_order_relaxed);
        _pendingConnects = 0;
    }
    std::deque<Event> events;
    for (const EventBatch& batch : batches) {
        for (size_t i = batch.taken; i < batch.items.size(); ++i) {
            const auto& item = batch.items[i];
            events.push_back({item.code, batch.bytes, item.offset, item.length,
                              batch.connectionLost, batch.generation});
        }
    }
    return events;
}

void NetworkManager::SendConnect(const std::string& host, const std::string& port) {
    if (!_socket) {
        Debugger::LogError("<NetworkManager> SendConnect before Init");
        return;
    }
    _socket->ConnectServer(host, port);
    // One retry loop at a time: a new target replaces the old one's.
    StopTask(_connectTask);
    _connectTask = StartTask(ConnectTimeOut(host, port));
}

// Takes the strings by value because the coroutine outlives the call that started it.
engine::Task NetworkManager::ConnectTimeOut(std::string host, std::string port) {
    for (;;) {
        co_await engine::Seconds(AppConst::connectTimeOut);
        // A just-connected status ends the retries. If Dispatch has already moved it on, it has
        // stopped this task itself.
        const std::int32_t status = netStatus.load();
        if (status == NetStatus::NeedStopConnect || status == NetStatus::NeedStopReconnect)
            co_return;
        _socket->ConnectServer(host, port);
    }
}

void NetworkManager::ReConnect() {
    // Nothing is repaired when not logged in (0), already reconnecting (2) or returning to the
    // login dialog (5).
    const std::int32_t status = netStatus.load();
    if (status == NetStatus::None || status == NetStatus::OnReconnect ||
        status == NetStatus::WaitToDlgLogin) {
        return;
    }
    // Set before Close, so a ReConnect raised by closing returns at the check above.
    netStatus.store(NetStatus::OnReconnect);
    if (_socket) _socket->Close();
    CallScript(_reConnect, "Network.OnReConnect");
}

void NetworkManager::Send(int msgID, std::string_view buffer) {
    if (!_socket) {
        Debugger::LogError("<NetworkManager> Send before Init");
        return;
    }
    // Sent with the current cid, without being numbered, cached or logged.
    if (msgID == QUIET_MSG_ID) {
        _socket->WriteMessage(msgID, buffer, cid, sid.load());
        return;
    }
    if (!IgnoreMsg(msgID)) {
        // Raised before caching, so the cached copy and the written message carry the same number.
        // From cid 7 a normal message goes out as 8, and an ignored one after it also carries 8.
        ++cid;
        CacheMsg(msgID, buffer);
    }
    engine::Console::Info(fmt::format("<NetworkManager> 发送协议: {}, cid = {}", msgID, cid));
    _socket->WriteMessage(msgID, buffer, cid, sid.load());
}

void NetworkManager::CacheMsg(int msgID, std::string_view bytes) {
    _msgList.push_back({cid, msgID, std::string(bytes)});
    // Over the limit the oldest message goes, and can no longer be resent.
    if (std::int64_t(_msgList.size()) > AppConst::msgCacheLimit) _msgList.pop_front();
}

void NetworkManager::SendCache(int serCID) {
    netStatus.store(NetStatus::Login);
    if (!_socket) return;
    // A copy: a reconnect reaction inside a write may run scripts that send.
    std::vector<MsgInfo> resend;
    // With serCID 5 and cached cids 4 to 7, messages 6 and 7 are resent in their original order.
    std::copy_if(_msgList.begin(), _msgList.end(), std::back_inserter(resend),
                 [serCID](const MsgInfo& m) { return m.cid > serCID; });
    for (const MsgInfo& m : resend) {
        engine::Console::Info(
            fmt::format("<NetworkManager> 重发协议: {}, 客户端cid = {}", m.msgId, m.cid));
        // Repeats carry their original cid, not the current one, and 0 in place of sid.
        _socket->WriteMessage(m.msgId, m.buffer, m.cid, 0);
    }
}

void NetworkManager::OnServerLoignOut() {
    cid = 0;
    sid.store(0);
    // Numbering restarts at 0, so old entries with higher cids would otherwise pass the test in
    // SendCache and be sent again.
    _msgList.clear();
}

void NetworkManager::AddHttpParam(const std::string& key, const std::string& value, bool isNew) {
    // isNew drops parameters left from before, so a key used earlier is accepted again.
    if (isNew) _httpParamDic.clear();
    const bool known = std::any_of(_httpParamDic.begin(), _httpParamDic.end(),
                                   [&](const auto& pair) { return pair.first == key; });
    if (known)
        throw std::invalid_argument("<NetworkManager> AddHttpParam: key \"" + key +
                                    "\" added twice");
    _httpParamDic.emplace_back(key, value);
}

HttpClient::ResponseDelegate NetworkManager::ResponseToScripts() {
    return [this](int error, int msgID, const std::string& response, bool dontDecode,
                  const Param& param) { HttpResponse(error, msgID, response, dontDecode, param); };
}

void NetworkManager::HttpGet(int msgID, const std::string& url, bool dontDecode, Param param) {
    StartTask(HttpClient::Get(msgID, url, _httpParamDic, dontDecode, ResponseToScripts(),
                              std::move(param)));
    // The parameters belong to one request; left in place, they would join the next one and make
    // its repeated keys throw.
    _httpParamDic.clear();
}

void NetworkManager::HttpPostForm(int msgID, const std::string& url, Param param) {
    StartTask(
        HttpClient::PostForm(msgID, url, _httpParamDic, ResponseToScripts(), std::move(param)));
    _httpParamDic.clear();
}

void NetworkManager::HttpPostJson(int msgID, const std::string& url, const std::string& json,
                                  Param param) {
    // The body comes from json, so parameters collected by AddHttpParam are neither sent nor
    // cleared.
    StartTask(HttpClient::PostJson(msgID, url, json, ResponseToScripts(), std::move(param)));
}

void NetworkManager::HttpResponse(int error, int msgID, const std::string& response,
                                  bool dontDecode, const Param& param) {
    CallScript(_onHttp, "Network.HttpResponse", error, msgID, response, dontDecode, param);
}

void NetworkManager::AddShowMsg(const std::string& jsonStr) {
    msgShowList.push_back(jsonStr);
}

void NetworkManager::CatchTarget() {
    // Passes the index of the newest message: 2 for three messages, -1 for an empty list.
    if (catchCB) catchCB(int(msgShowList.size()) - 1);
}

}  // namespace client
