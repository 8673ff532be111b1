#pragma once

namespace client {

// Registry of the story performances. Still empty.
class PerformUtils {
  public:
    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();
};

}  // namespace client
