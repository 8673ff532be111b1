#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace client {

// A marker content may carry; the client never reads it.
class OrvAssetIdentify : public engine::Component {
  public:
    std::string_view TypeName() const override { return "OrvAssetIdentify"; }
};

}  // namespace client
