#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace client {

struct ServerInfo {
    int id = 0;
    std::string name;
    std::string ip;
    std::string port;
};

// The "ServerList" scene's component: one button per game server of the
// development list; a click logs in to that server.
class ServerListHander : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "ServerListHander"; }

    engine::Ref<engine::SceneObject> listRoot;
    engine::Ref<engine::SceneObject> buttonTemplate;
    // Relative until the hot update has named a gate address.
    static inline std::string serverListHost = "selectServerList?zone=1";
    std::vector<ServerInfo> _serverList;

    void OnClick(int index);

    // The list document, or none with one warning naming what is wrong.
    static std::optional<std::vector<ServerInfo>> ParseList(const std::string& body);
    // The address the list request goes to: serverListHost resolved
    // against the main URL setting when it is relative.
    static std::string RequestUrl();

  protected:
    void OnStart() override;

  private:
    engine::Task RequestList();
    void ShowButtons();

    std::vector<engine::Subscription> clicks_;
};

}  // namespace client
