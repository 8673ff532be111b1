#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace client {

// Objects a UI element's scripts reach by index.
class UIItem : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "UIItem"; }

    std::vector<engine::Ref<engine::SceneObject>> relatedGameObject;
};

}  // namespace client
