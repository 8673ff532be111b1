#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/BoolCell.h"
#include "engine/core/Component.h"

namespace client {

// Values that templates or scripts set on content objects; no behaviour of
// their own. The camera agents read intData[0] of a touched node as its
// control id.
class ShareData : public engine::Component {
  public:
    std::string_view TypeName() const override { return "ShareData"; }

    std::vector<int> intData;
    std::vector<float> floatData;
    std::vector<engine::BoolCell> boolData;
    std::vector<std::string> stringData;
};

// Read by the scripts only.
class NodeViewProp : public engine::Component {
  public:
    std::string_view TypeName() const override { return "NodeViewProp"; }

    float offDis = 0;
};

// Read by the scripts only.
class ScenePoints : public engine::Component {
  public:
    std::string_view TypeName() const override { return "ScenePoints"; }

    std::vector<float> xs;
};

}  // namespace client
