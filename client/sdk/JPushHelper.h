#pragma once

#include <string_view>

#include "client/base/Manager.h"

namespace client {

// Bridge to the push notification SDK; placed in the start scene. It
// registers itself in its first frame. Still empty.
class JPushHelper : public Manager<JPushHelper> {
  public:
    std::string_view TypeName() const override { return "JPushHelper"; }
    void SDKInit();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace client
