#pragma once

#include <string_view>

#include "client/base/Manager.h"

namespace client {

// Video players; placed in the start scene. Still empty.
class VideoManager : public Manager<VideoManager> {
  public:
    std::string_view TypeName() const override { return "VideoManager"; }
    void Init();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
