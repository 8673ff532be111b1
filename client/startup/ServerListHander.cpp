/*
 * Fetches the server list, shows it as buttons and, on a click, stores the chosen address and
 * loads the "Game" scene. OnStart starts RequestList, which waits for the answer, lets ParseList
 * check it and fills _serverList before ShowButtons runs. Each button remembers an index into
 * _serverList, so the list must not be reordered or replaced while buttons exist. A failed request
 * or a malformed document ends in a warning and no buttons.
 */
#include "client/startup/ServerListHander.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "client/base/AppConst.h"
#include "client/base/Debugger.h"
#include "client/base/Utils.h"
#include "engine/core/Player.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Console.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace client {

namespace {

// Works for int and std::string only, as every T other than int is tested as a string. On failure
// out keeps its value. For example, a port written as "8001" is accepted, while the bare number
// 8001 is refused.
template <typename T>
bool Take(const nlohmann::json& entry, const char* field, T& out, const char* type) {
    const auto it = entry.find(field);
    const bool ok =
        it != entry.end() && (std::is_same_v<T, int> ? it->is_number_integer() : it->is_string());
    if (!ok) {
        Debugger::LogWarning(std::string("<ServerList> 服务器列表字段错误：") + field + " 应为 " +
                             type);
        return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

std::optional<std::vector<ServerInfo>> ServerListHander::ParseList(const std::string& body) {
    // With false as third argument a syntax error throws nothing and yields a discarded value,
    // which the next line tests.
    const auto document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Debugger::LogWarning("<ServerList> 服务器列表不是JSON");
        return std::nullopt;
    }
    const auto lists = document.find("serverLists");
    if (lists == document.end() || !lists->is_array()) {
        Debugger::LogWarning("<ServerList> 服务器列表字段错误：serverLists 应为 array");
        return std::nullopt;
    }
    std::vector<ServerInfo> servers;
    for (const auto& entry : *lists) {
        if (!entry.is_object()) {
            Debugger::LogWarning(
                "<ServerList> 服务器列表字段错误：serverLists 应为 array of object");
            return std::nullopt;
        }
        ServerInfo info;
        if (!Take(entry, "id", info.id, "integer") || !Take(entry, "name", info.name, "string") ||
            !Take(entry, "ip", info.ip, "string") || !Take(entry, "port", info.port, "string")) {
            // One bad entry rejects the whole list, including the servers already read. An empty
            // array, by contrast, gives an empty list and no warning.
            return std::nullopt;
        }
        servers.push_back(std::move(info));
    }
    return servers;
}

std::string ServerListHander::RequestUrl() {
    const auto resolved = engine::ResolveUrl(Utils::MainURL(""), serverListHost);
    // An address that cannot be resolved is requested just as it stands in serverListHost.
    return resolved ? *resolved : serverListHost;
}

void ServerListHander::OnStart() {
    StartTask(RequestList());
}

engine::Task ServerListHander::RequestList() {
    const std::string url = RequestUrl();
    auto request = engine::HttpRequest::Get(url);
    request->Send();
    co_await engine::Until([request] { return request->isDone(); });
    if (request->error()) {
        Debugger::LogWarning("<ServerList> 获取服务器列表失败：" + url + " " + *request->error());
        co_return;
    }
    auto servers = ParseList(request->text());
    if (!servers) co_return;
    _serverList = std::move(*servers);
    ShowButtons();
}

void ServerListHander::ShowButtons() {
    if (!buttonTemplate || !listRoot) return;
    for (size_t i = 0; i < _serverList.size(); ++i) {
        engine::SceneObject* button = engine::Instantiate(*buttonTemplate, listRoot.get());
        // The template is kept inactive in the scene, so its copy has to be switched on.
        button->SetActive(true);
        button->SetName(_serverList[i].name);
        if (button->childCount() > 0) {
            // The label is expected as the first child; without it the button still works but
            // shows no name.
            if (auto* text = button->GetChild(0)->GetComponent<engine::Text>()) {
                text->SetText(_serverList[i].name);
            }
        }
        if (auto* control = button->GetComponent<engine::Button>()) {
            // The handler captures this, so its subscription is held by the component itself. It
            // stores the index, not a reference to the entry.
            clicks_.push_back(control->onClick().Subscribe([this, i] { OnClick(int(i)); }));
        }
    }
}

void ServerListHander::OnClick(int index) {
    if (index < 0 || size_t(index) >= _serverList.size()) return;
    const ServerInfo& server = _serverList[size_t(index)];
    AppConst::loginHost = server.ip;
    AppConst::loginPort = server.port;
    engine::Console::Info(server.ip + ":" + server.port);
    // Host, port and this flag are all set before the load, so the "Game" scene starts with the
    // complete choice.
    AppConst::loginOverride = true;
    if (engine::Player* player = engine::Player::Current()) player->scenes().LoadScene("Game");
}

}  // namespace client
