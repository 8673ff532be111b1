#pragma once

namespace client {

// Registry of the world timelines. Still empty.
class WorldTLUtils {
  public:
    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();
};

}  // namespace client
