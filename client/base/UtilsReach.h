#pragma once

#include <string>
#include <vector>

#include "client/base/CompositeFormat.h"

namespace client {

// What Utils needs from folders above this one (the publisher SDK, the data
// tables, localization). The composition root installs one; without it the
// platform id is the SDK's own "9999", there are no blocked words and texts
// are their identifiers.
class UtilsReach {
  public:
    virtual std::string PlatformID() = 0;
    // Column 1 of the "MaskWord" table from its second record on; empty
    // when the table cannot be read.
    virtual std::vector<std::string> MaskWords() = 0;
    virtual std::string Text(const std::string& id, const FormatArgs& args) = 0;

    static UtilsReach* current() { return _current; }
    static void Install(UtilsReach* reach) { _current = reach; }
    static void Remove(const UtilsReach* reach) {
        if (_current == reach) _current = nullptr;
    }

  protected:
    ~UtilsReach() = default;

  private:
    static inline UtilsReach* _current = nullptr;
};

}  // namespace client
