#pragma once

#include <string_view>

#include "client/startup/Manager.h"

namespace client {

// Bridge to the publisher SDK; placed in the start scene. Still empty.
class ZuSDKHelper : public Manager<ZuSDKHelper> {
  public:
    std::string_view TypeName() const override { return "ZuSDKHelper"; }
    void SDKInit();
    // The SDK's exit flow (the back key without a script handler).
    void ExitGame();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
