#pragma once

namespace client {

// The graphics quality settings. Init only counts its calls for now: the
// splash calls it before anything else reads the settings.
class GraphicQuality {
  public:
    static void Init() { ++initCalls; }
    static inline int initCalls = 0;
};

}  // namespace client
