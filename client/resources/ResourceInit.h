#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace client {

// A list of resource ids that content carries for the scripts; the client
// itself does nothing with it.
class ResourceInit : public engine::Component {
  public:
    std::string_view TypeName() const override { return "ResourceInit"; }

    std::vector<int> resSnList;
};

}  // namespace client
