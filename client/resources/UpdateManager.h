#pragma once

#include <string_view>

#include "client/startup/Manager.h"

namespace client {

class AssetsUpdate;

// Brings the content up to date before the scripts start. Still empty: it
// reports the update as finished at once.
class UpdateManager : public Manager<UpdateManager> {
  public:
    std::string_view TypeName() const override { return "UpdateManager"; }
    // Read each frame by start-up; the update decides when it is done.
    bool _isFinish = true;
    bool isFinish() const { return _isFinish; }
    void BeginUpdate(AssetsUpdate* screen);

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
