// The network classes as the scripts see them.

#include "client/network/Module.h"

#include <optional>
#include <string>
#include <string_view>

#include "client/network/NetStatus.h"
#include "client/network/NetworkManager.h"
#include "engine/reflect/Class.h"

namespace client {

namespace {

using engine::lua::LuaValue;
using engine::reflect::Class;

void DescribeStatusConstants() {
    Class<NetStatus>("NetStatus")
        .Constant("None", NetStatus::None)
        .Constant("Login", NetStatus::Login)
        .Constant("OnReconnect", NetStatus::OnReconnect)
        .Constant("NeedStopReconnect", NetStatus::NeedStopReconnect)
        .Constant("WaitReconnect", NetStatus::WaitReconnect)
        .Constant("WaitToDlgLogin", NetStatus::WaitToDlgLogin)
        .Constant("NeedStopConnect", NetStatus::NeedStopConnect);
    Class<Protocal>("Protocal").Constant("CONNECT", Protocal::CONNECT);
}

void Describe() {
    DescribeStatusConstants();
    Class<NetworkManager>("NetworkManager")
        .Base<engine::Behaviour>()
        .StaticProperty("instance", [] { return NetworkManager::instance.get(); })
        .Property(
            "netStatus", [](NetworkManager& self) { return int(self.netStatus.load()); },
            [](NetworkManager& self, int value) { self.netStatus.store(value); })
        .Field("cid", &NetworkManager::cid)
        .Property(
            "sid", [](NetworkManager& self) { return int(self.sid.load()); },
            [](NetworkManager& self, int value) { self.sid.store(value); })
        .Field("msgShowList", &NetworkManager::msgShowList)
        .Field("ignoreMsgs", &NetworkManager::ignoreMsgs)
        .Field("catchCB", &NetworkManager::catchCB)
        .Method("Init", [](NetworkManager& self) { self.Init(); })
        .Method("SetIgnoreMsg",
                [](NetworkManager& self, const std::optional<std::string>& str) {
                    self.SetIgnoreMsg(str.value_or(""));
                })
        .Method("IgnoreMsg", &NetworkManager::IgnoreMsg)
        .Static("AddEvent",
                [](int code, std::optional<std::string> data) {
                    NetworkManager::AddEvent(code, std::move(data));
                })
        .Method("SendConnect", &NetworkManager::SendConnect)
        .Method("ReConnect", &NetworkManager::ReConnect)
        .Method("Send", &NetworkManager::Send)
        .Method("CacheMsg", &NetworkManager::CacheMsg)
        .Method("SendCache", &NetworkManager::SendCache)
        .Method("OnServerLoignOut", &NetworkManager::OnServerLoignOut)
        .Method("AddHttpParam", &NetworkManager::AddHttpParam)
        .Method("HttpGet", &NetworkManager::HttpGet)
        .Method("HttpPostForm", &NetworkManager::HttpPostForm)
        .Method("HttpPostJson", &NetworkManager::HttpPostJson)
        .Method("HttpResponse", &NetworkManager::HttpResponse)
        .Method("AddShowMsg", &NetworkManager::AddShowMsg)
        .Method("CatchTarget", &NetworkManager::CatchTarget);
}

}  // namespace

engine::reflect::Module NetworkModule() {
    return {.name = "client/network", .describe = &Describe};
}

}  // namespace client
