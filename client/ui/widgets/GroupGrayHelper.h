#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace client {

class UIImage;
class UIText;

// Greys out a whole panel: every UIImage and UIText below, collected once.
class GroupGrayHelper : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "GroupGrayHelper"; }

    void SetGray(bool flag);
    // Collect anew at the next SetGray (after children changed).
    void ReGetComp() { isInit = false; }

  private:
    bool isInit = false;
    std::vector<engine::Ref<UIImage>> images;
    std::vector<engine::Ref<UIText>> txts;
};

}  // namespace client
