#pragma once

#include <string_view>

#include "client/startup/Manager.h"
#include "client/ui/UILayer.h"
#include "engine/core/Node.h"

namespace client {

// UI layers and modules. Still empty: it has no layer nodes yet.
class UIManager : public Manager<UIManager> {
  public:
    std::string_view TypeName() const override { return "UIManager"; }
    // The layer's node, or none.
    engine::Node* GetLayer(UILayer layer);
    void Init();

  protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace client
