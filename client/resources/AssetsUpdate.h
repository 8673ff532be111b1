#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace client {

// The update screen. Still empty: it shows nothing.
class AssetsUpdate : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "AssetsUpdate"; }
    void UpdateProgress(const std::string& hintText, float perc);
    // Hides the progress parts once the content is ready.
    void UpdateDone();
};

}  // namespace client
