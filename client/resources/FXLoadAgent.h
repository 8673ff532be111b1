#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace client {

class ResModuleUtility;

// Spawns an effect through the scripts for the module of the nearest handle
// and keeps it as a child of this object.
class FXLoadAgent : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "FXLoadAgent"; }

    int fxSn = 0;
    bool autoDespawn = false;

    ResModuleUtility* resMod() const { return _resMod.get(); }
    engine::SceneObject* fx() const { return _fx.get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Ref<ResModuleUtility> _resMod;
    engine::Ref<engine::SceneObject> _fx;
};

}  // namespace client
