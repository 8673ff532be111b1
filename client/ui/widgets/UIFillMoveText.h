#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace client {

// A number label that follows an image's fill amount between two offsets.
class UIFillMoveText : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIFillMoveText"; }

    float minOffset = 0;
    float maxOffset = 0;
    float minFloat = 0;
    float maxFloat = 100;
    engine::Ref<engine::Text> moveText;
    engine::Ref<engine::Image> image;

    // The number shown for a fill amount.
    int ValueFor(float fill) const;

  protected:
    void OnFixedUpdate() override;
};

}  // namespace client
