#pragma once

namespace client {

// Registry of the fight timelines. Still empty.
class FTLUtils {
  public:
    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();
};

}  // namespace client
