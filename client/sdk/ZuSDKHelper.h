#pragma once

#include <string_view>

#include "client/startup/Manager.h"

namespace client {

// Bridge to the publisher SDK; placed in the start scene. Still empty.
class ZuSDKHelper : public Manager<ZuSDKHelper> {
  public:
    std::string_view TypeName() const override { return "ZuSDKHelper"; }
    void SDKInit();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
