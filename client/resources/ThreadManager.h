#pragma once

#include <string_view>

#include "client/startup/Manager.h"

namespace client {

// Owner of the background worker. Still empty.
class ThreadManager : public Manager<ThreadManager> {
  public:
    std::string_view TypeName() const override { return "ThreadManager"; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
