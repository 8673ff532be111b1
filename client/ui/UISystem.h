#pragma once

#include <string_view>

#include "client/ui/UILayer.h"
#include "client/ui/UIMod.h"
#include "client/ui/UIModes.h"
#include "engine/core/Node.h"

namespace client {

// A screen or dialog driven by the UI manager. It reports its opening,
// closing, hiding and showing to the functions shared by all screens
// ("UIMain.*"); a newly loaded screen finishes opening at its first frame.
class UISystem : public UIMod {
  public:
    std::string_view TypeName() const override { return "UISystem"; }

    UILayer layer = UILayer::POP;
    UIState uiState = UIState::NORMAL;
    AutoManageLevel autoManageLevel = AutoManageLevel::AUTO;
    bool bloom = false;
    bool blur = false;
    engine::Ref<engine::Node> blurParent;
    float blurLight = 0.7f;
    BackOpt backOpt = BackOpt::NORMAL;
    bool dontCloseOnCloseAll = false;

    static constexpr int kClosed = 0;
    static constexpr int kOpening = 1;
    static constexpr int kOpen = 2;

    void OnOpen() override;
    void OnClose() override;
    void OnOpenFin();
    void OnHide();
    void OnShow();
    int openState() const { return _openState; }
    int GetAutoManageLevelInt() const { return int(autoManageLevel); }

    // Forgets the shared references, so the next screen created resolves them again.
    static void Clear();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override {}
    void OnDisable() override {}

  private:
    int _openState = kClosed;

    static inline engine::lua::LuaFunction _onHide;
    static inline engine::lua::LuaFunction _onShow;
    static inline engine::lua::LuaFunction _onOpen;
    static inline engine::lua::LuaFunction _onClose;
};

}  // namespace client
