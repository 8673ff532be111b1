#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectNode.h"

namespace client {

// A grid whose column (or row) count follows its parent's size at the first
// frame, and whose alignment switches to spareAligment while a row is not full.
class UIGridLayoutGroup : public engine::GridLayoutGroup {
  public:
    std::string_view TypeName() const override { return "UIGridLayoutGroup"; }

    bool widthAdept = true;
    bool heightAdept = true;
    bool childNumAdept = true;
    engine::TextAnchor spareAligment = engine::TextAnchor::UpperLeft;
    engine::TextAnchor normalAligment = engine::TextAnchor::UpperCenter;
    engine::Ref<engine::RectNode> parentRect;

    void SetAligment();

  protected:
    void OnStart() override;
    void OnChildrenChanged() override { SetAligment(); }

  private:
    int ActiveChildCount() const;
};

}  // namespace client
