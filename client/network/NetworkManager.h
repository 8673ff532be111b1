#pragma once

#include <string_view>

#include "client/startup/Manager.h"

namespace client {

// The game server connection. Still empty.
class NetworkManager : public Manager<NetworkManager> {
  public:
    std::string_view TypeName() const override { return "NetworkManager"; }
    void Init();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
