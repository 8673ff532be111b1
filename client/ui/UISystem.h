#pragma once

namespace client {

// The UI modules' shared references. Still empty.
class UISystem {
  public:
    // Forgets the class-wide state, which would otherwise outlive the start scene.
    static void Clear();
};

}  // namespace client
