#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace client {

class AssetsUpdate;

// The component through which the client starts: on the root object of the
// start scene "Game", it makes that object the home of the managers and runs
// the start-up sequence as one task, up to the scripts' "LuaStart".
class Boot : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "Boot"; }

    // The whole sequence: settings and log, managers, the hot update in
    // bundle mode, then loading and the hand-over to the scripts.
    engine::Task Bootstrap();
    void Step_Init();
    engine::Task Step_Update();
    engine::Task Step_Load();

    void UpdateUI(const std::string& hintText, float perc);
    // Loads the start scene again, so that everything is built anew.
    static void ReBoot();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void PlaceUpdateScreen();

    engine::Ref<AssetsUpdate> _assetsUpdate;
};

}  // namespace client
